#include "platform/widgets/OpenDialog.h"

#include "platform/widgets/Form.h"
#include "platform/widgets/common/Look.h"
#include "platform/widgets/qt/QtCanvas.h"
#include "platform/widgets/qt/QtForm.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>
#include <QScreen>

namespace {

// The filters in Qt's form: "Description (pattern pattern)".
QStringList QtFilters(const std::vector<TOpenDialog::TFilterEntry>& Entries)
{
    QStringList Filters;
    for (const TOpenDialog::TFilterEntry& Entry : Entries) {
        QStringList Patterns;
        for (const std::string& Pattern : Entry.Patterns)
            Patterns << QString::fromStdString(Pattern);
        // Qt reads the patterns from the parentheses that end an entry.
        const QString Description = QString::fromStdString(Entry.Description);
        const QString Tail = QLatin1Char('(') + Patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
        Filters << (Description.endsWith(Tail) ? Description : Description + QLatin1Char(' ') + Tail);
    }
    return Filters;
}

} // namespace

// One Qt dialog for every showing: a dialog made afresh each time leaves
// some of its file system model behind (some 30 KB a Load).
struct TOpenDialog::TNative {
    QPointer<QFileDialog> Dialog;
};

TOpenDialog::TOpenDialog(TForm& Owner)
    : FOwner(Owner)
    , FNative(std::make_unique<TNative>())
{
}

TOpenDialog::~TOpenDialog()
{
    delete FNative->Dialog;
}

bool TOpenDialog::Execute()
{
    // Qt's own dialog, not the desktop's, so that placement and name box are
    // ours; owned by the form, which the window system keeps it above.
    QWidget* Owner = QtForm(FOwner);
    if (!FNative->Dialog) {
        FNative->Dialog = new QFileDialog(Owner);
        FNative->Dialog->setOption(QFileDialog::DontUseNativeDialog);
        FNative->Dialog->setFileMode(QFileDialog::ExistingFile);
        FNative->Dialog->setAcceptMode(QFileDialog::AcceptOpen);
        FNative->Dialog->setWindowModality(Qt::ApplicationModal);
    }
    QFileDialog& Dialog = *FNative->Dialog;
    Dialog.setWindowTitle(QString::fromStdString(FTitle));
    Dialog.setNameFilters(QtFilters(Filters()));
    // The name box offers the whole path of the last confirmed file, or
    // nothing; whatever was typed before a Cancel is gone.
    const QString Last = QFile::decodeName(FFileName.c_str());
    if (!FFileName.empty())
        Dialog.setDirectory(QFileInfo(Last).absolutePath());
    if (auto* NameBox = Dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
        NameBox->setText(Last);

    // On the owner's monitor: centred across, a third of the way down.
    const QScreen* Screen = Owner->screen() ? Owner->screen() : Dialog.screen();
    const QSize Size = Dialog.sizeHint().expandedTo(Dialog.size());
    Dialog.resize(Size);
    const TPoint Place =
        DialogPlacement(FromQRect(Screen->geometry()), FromQRect(Screen->availableGeometry()), {Size.width(), Size.height()});
    Dialog.move(Place.X, Place.Y);

    const bool Confirmed = Dialog.exec() == QDialog::Accepted && !Dialog.selectedFiles().isEmpty();
    // The name box's completions go with the dialog: left open, the kept
    // dialog's list would take the next click.
    if (auto* NameBox = Dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit")); NameBox && NameBox->completer())
        NameBox->completer()->popup()->hide();
    // The owner takes the activation back, as it had it before.
    Owner->activateWindow();
    if (!Confirmed)
        return false;
    // Not plain UTF-8: the toolkit's own conversion spells the name as the
    // system does, for the file calls.
    FFileName = QFile::encodeName(Dialog.selectedFiles().constFirst()).toStdString();
    return true;
}
