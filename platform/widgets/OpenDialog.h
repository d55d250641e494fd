#pragma once

#include <QString>

#include <string>

class QWidget;

// The file-open dialog: asks for one existing file, keeps the last confirmed
// path and offers it again in the name box next time.
class TOpenDialog {
public:
    explicit TOpenDialog(QWidget* Owner);

    void SetTitle(const QString& Title) { FTitle = Title; }
    // Filters in the form "Description|pattern;pattern|Description|pattern".
    void SetFilter(const QString& Filter) { FFilter = Filter; }
    // The path as the file calls take it: the system's own bytes for the name.
    [[nodiscard]] std::string FileName() const;

    // Shows the dialog modally. True when the user confirmed a file, which
    // FileName then holds as a full path; false when cancelled, FileName unchanged.
    bool Execute();

    // The filter in Qt's form: "Description (pattern pattern)" entries.
    [[nodiscard]] static QStringList QtFilters(const QString& Filter);

private:
    QWidget* FOwner;
    QString FTitle;
    QString FFilter;
    QString FFileName;
};
