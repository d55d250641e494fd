#include "platform/widgets/OpenDialog.h"

#include "platform/widgets/Form.h"
#include "platform/widgets/common/Guard.h"
#include "platform/widgets/common/Look.h"
#include "platform/widgets/qt/Guarded.h"
#include "platform/widgets/qt/QtCanvas.h"
#include "platform/widgets/qt/QtForm.h"

#include <QDialogButtonBox>
#include <QEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QPixmapCache>
#include <QPushButton>
#include <QScreen>
#include <QTreeView>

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

// Keeps a dialog's frame, the window manager's part included, within the
// part of its monitor that windows may take, placed as the design places
// it. The window manager tells the size of its part only once the window is
// shown, so the dialog is fitted when shown and again whenever that size
// changes; a move or a resize by the user, with the frame as it was, stays.
class TFitOnMonitor : public TGuarded<QObject> {
public:
    TFitOnMonitor(QWidget& Dialog, const QScreen& Screen)
        : TGuarded(&Dialog)
        , FMonitor(Screen.geometry())
        , FAvailable(Screen.availableGeometry())
    {
        Dialog.installEventFilter(this);
        Fit(Dialog);
    }

protected:
    bool Filter(QObject* Watched, QEvent* Event) override
    {
        if (Event->type() == QEvent::Show || Event->type() == QEvent::Move || Event->type() == QEvent::Resize) {
            auto& Dialog = *static_cast<QWidget*>(Watched);
            if (Event->type() == QEvent::Show || FrameOf(Dialog) != FFrame)
                Fit(Dialog);
        }
        return false;
    }

private:
    [[nodiscard]] static QSize FrameOf(const QWidget& Dialog) { return Dialog.frameGeometry().size() - Dialog.size(); }

    void Fit(QWidget& Dialog)
    {
        FFrame = FrameOf(Dialog);
        const QSize Client = Dialog.size().boundedTo(FAvailable.size() - FFrame);
        if (Client != Dialog.size())
            Dialog.resize(Client.expandedTo(Dialog.minimumSize()));
        const QSize Whole = Dialog.size() + FFrame;
        const TPoint Place =
            DialogPlacement(FromQRect(FMonitor), FromQRect(FAvailable), {Whole.width(), Whole.height()});
        // A top-level widget's place is its frame's.
        if (Dialog.pos() != QPoint(Place.X, Place.Y))
            Dialog.move(Place.X, Place.Y);
    }

    QRect FMonitor;
    QRect FAvailable;
    // The window manager's part, as it was when last fitted.
    QSize FFrame;
};

} // namespace

// Nothing to keep between showings: each one makes its dialog afresh, so
// that no history, selection or file sizes of an earlier showing are shown
// again, and nothing watches a folder while no dialog is shown.
struct TOpenDialog::TNative {};

TOpenDialog::TOpenDialog(TForm& Owner)
    : FOwner(Owner)
    , FNative(std::make_unique<TNative>())
{
}

TOpenDialog::~TOpenDialog() = default;

bool TOpenDialog::Execute()
{
    // Qt's own dialog, not the desktop's, so that placement and name box are
    // ours; owned by the form, which the window system keeps it above.
    QWidget* Owner = QtForm(FOwner);
    // Each showing's icons are new icons, and the pixmaps drawn from them
    // stay in Qt's pixmap cache under keys that no later icon asks for: some
    // 26 KB a showing, until the cache is full. They go with the dialog.
    struct TDropPixmaps {
        ~TDropPixmaps() { QPixmapCache::clear(); }
    } DropPixmaps;
    QFileDialog Dialog(Owner, QString::fromStdString(FTitle));
    Dialog.setOption(QFileDialog::DontUseNativeDialog);
    Dialog.setFileMode(QFileDialog::ExistingFile);
    Dialog.setAcceptMode(QFileDialog::AcceptOpen);
    Dialog.setWindowModality(Qt::ApplicationModal);
    Dialog.setNameFilters(QtFilters(Filters()));
    // The name box offers the whole path of the last confirmed file, or nothing.
    const QString Last = QFile::decodeName(FFileName.c_str());
    if (!FFileName.empty())
        Dialog.setDirectory(QFileInfo(Last).absolutePath());
    auto* NameBox = Dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (NameBox)
        NameBox->setText(Last);
    // Open only with a name to open: the dialog itself lets a refused name
    // empty the box and leaves Open enabled.
    if (auto* Buttons = Dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox")); Buttons && NameBox) {
        QPushButton* Open = Buttons->button(QDialogButtonBox::Open);
        const auto Follow = [Open, NameBox] {
            if (Open && NameBox->text().isEmpty())
                Open->setEnabled(false);
        };
        QObject::connect(NameBox, &QLineEdit::textChanged, &Dialog, Guarded(Follow));
        Follow();
    }

    // The name takes the room that the size, type and date leave: Qt's own
    // widths cut those short ("29....KiB") at any scale, with room to spare.
    if (auto* Details = Dialog.findChild<QTreeView*>(QStringLiteral("treeView"))) {
        QHeaderView* Header = Details->header();
        Header->setStretchLastSection(false);
        Header->setSectionResizeMode(QHeaderView::ResizeToContents);
        Header->setSectionResizeMode(0, QHeaderView::Stretch);
    }
    // On the owner's monitor: centred across, a third of the way down, and
    // never larger than the part of it that windows may take.
    const QScreen* Screen = Owner->screen() ? Owner->screen() : Dialog.screen();
    Dialog.resize(Dialog.sizeHint().expandedTo(Dialog.minimumSizeHint()));
    new TFitOnMonitor(Dialog, *Screen);

    const bool Confirmed = Dialog.exec() == QDialog::Accepted && !Dialog.selectedFiles().isEmpty();
    // The owner takes the activation back, as it had it before.
    Owner->activateWindow();
    if (Confirmed) {
        // Not plain UTF-8: the toolkit's own conversion spells the name as
        // the system does, for the file calls.
        FFileName = QFile::encodeName(Dialog.selectedFiles().constFirst()).toStdString();
    }
    return Confirmed;
}
