/*
 * Splits a filter string into entries, each a caption with its patterns.
 */
#include "platform/widgets/OpenDialog.h"

std::vector<TOpenDialog::TFilterEntry> TOpenDialog::ParseFilter(const std::string& Filter)
{
    std::vector<std::string> Parts;
    std::size_t Start = 0;
    for (std::size_t Bar; (Bar = Filter.find('|', Start)) != std::string::npos; Start = Bar + 1)
        Parts.push_back(Filter.substr(Start, Bar - Start));
    Parts.push_back(Filter.substr(Start));

    std::vector<TFilterEntry> Entries;
    // Parts go in pairs: "Texts|*.txt;*.log" gives one entry with two patterns. A last caption
    // with no patterns after it is dropped, so an empty filter gives no entries.
    for (std::size_t I = 0; I + 1 < Parts.size(); I += 2) {
        TFilterEntry Entry{Parts[I], {}};
        const std::string& Patterns = Parts[I + 1];
        std::size_t From = 0;
        for (std::size_t Semicolon; (Semicolon = Patterns.find(';', From)) != std::string::npos; From = Semicolon + 1)
            Entry.Patterns.push_back(Patterns.substr(From, Semicolon - From));
        Entry.Patterns.push_back(Patterns.substr(From));
        Entries.push_back(std::move(Entry));
    }
    return Entries;
}
