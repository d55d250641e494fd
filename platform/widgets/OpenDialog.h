#pragma once

#include "platform/widgets/Control.h"

#include <memory>
#include <string>
#include <vector>

// The file-open dialog: asks for one existing file, keeps the last confirmed
// path and offers it again in the name box next time. It sits on the monitor
// that shows its owner, centred across and a third of the way down.
class TOpenDialog : public TObject {
public:
    explicit TOpenDialog(TForm& Owner);
    ~TOpenDialog() override;

    [[nodiscard]] const std::string& Title() const { return FTitle; }
    void SetTitle(const std::string& Title) { FTitle = Title; }
    // Filters in the form "Description|pattern;pattern|Description|pattern".
    void SetFilter(const std::string& Filter) { FFilter = Filter; }

    struct TFilterEntry {
        std::string Description;
        std::vector<std::string> Patterns;

        bool operator==(const TFilterEntry&) const = default;
    };
    [[nodiscard]] std::vector<TFilterEntry> Filters() const { return ParseFilter(FFilter); }
    [[nodiscard]] static std::vector<TFilterEntry> ParseFilter(const std::string& Filter);

    // The path as the file calls take it, spelt as the system spells it.
    [[nodiscard]] const std::string& FileName() const { return FFileName; }

    // Shows the dialog modally. True when the user confirmed a file, which
    // FileName then holds as a full path; false when cancelled, FileName unchanged.
    bool Execute();

private:
    TForm& FOwner;
    std::string FTitle;
    std::string FFilter;
    std::string FFileName;
    // What the window system keeps between showings, where it keeps anything.
    struct TNative;
    std::unique_ptr<TNative> FNative;
};
