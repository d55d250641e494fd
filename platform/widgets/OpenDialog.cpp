#include "platform/widgets/OpenDialog.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QScreen>

TOpenDialog::TOpenDialog(QWidget* Owner)
    : FOwner(Owner)
{
}

std::string TOpenDialog::FileName() const
{
    // Not plain UTF-8: the toolkit's own conversion spells the name as the
    // system does.
    return QFile::encodeName(FFileName).toStdString();
}

QStringList TOpenDialog::QtFilters(const QString& Filter)
{
    const QStringList Parts = Filter.split(QLatin1Char('|'));
    QStringList Filters;
    for (qsizetype I = 0; I + 1 < Parts.size(); I += 2) {
        // Qt reads the patterns from the parentheses that end an entry.
        const QString Patterns = QLatin1Char('(') + QString(Parts[I + 1]).replace(QLatin1Char(';'), QLatin1Char(' ')) +
                                 QLatin1Char(')');
        Filters << (Parts[I].endsWith(Patterns) ? Parts[I] : Parts[I] + QLatin1Char(' ') + Patterns);
    }
    return Filters;
}

bool TOpenDialog::Execute()
{
    // Qt's own dialog, not the desktop's, so that placement and name box are ours.
    QFileDialog Dialog(nullptr, FTitle);
    Dialog.setOption(QFileDialog::DontUseNativeDialog);
    Dialog.setFileMode(QFileDialog::ExistingFile);
    Dialog.setAcceptMode(QFileDialog::AcceptOpen);
    Dialog.setNameFilters(QtFilters(FFilter));
    Dialog.setWindowModality(Qt::ApplicationModal);
    if (!FFileName.isEmpty()) {
        // The name box offers the whole path of the last confirmed file.
        Dialog.setDirectory(QFileInfo(FFileName).absolutePath());
        if (auto* NameBox = Dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
            NameBox->setText(FFileName);
    }

    // On the owner's monitor: centred across, a third of the way down.
    const QScreen* Screen = FOwner && FOwner->screen() ? FOwner->screen() : Dialog.screen();
    const QRect Monitor = Screen->geometry();
    const QSize Size = Dialog.sizeHint().expandedTo(Dialog.size());
    Dialog.resize(Size);
    Dialog.move(Monitor.left() + (Monitor.width() - Size.width()) / 2,
                Monitor.top() + (Monitor.height() - Size.height()) / 3);

    const bool Confirmed = Dialog.exec() == QDialog::Accepted && !Dialog.selectedFiles().isEmpty();
    // The owner takes the activation back, as it had it before.
    if (FOwner)
        FOwner->activateWindow();
    if (!Confirmed)
        return false;
    FFileName = Dialog.selectedFiles().constFirst();
    return true;
}
