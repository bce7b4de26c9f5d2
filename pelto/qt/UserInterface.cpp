/*
 * Puts the editor's questions to the person through modal Qt dialogs over one shared parent
 * window. The message boxes and file dialogs live on the stack for one call, which blocks until
 * they close and returns a plain value, so the caller is left no widget to manage. A cancelled
 * file dialog comes back as an empty optional. A free function turns pipe-separated filter text
 * into the form the file dialogs take.
 */
#include "qt/UserInterface.h"

#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QStringList>

namespace pelto {

void QtUserInterface::ShowMessage(const QString& text, const QString& caption) {
    QMessageBox box(QMessageBox::Critical, caption, text, QMessageBox::Ok, parent);
    box.exec();
}

bool QtUserInterface::AskYesNo(const QString& text, const QString& caption) {
    QMessageBox box(QMessageBox::Warning, caption, text, QMessageBox::Yes | QMessageBox::No,
                    parent);
    // Enter gives No, so agreeing takes a deliberate choice.
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

Answer QtUserInterface::AskYesNoCancel(const QString& text, const QString& caption) {
    QMessageBox box(QMessageBox::Warning, caption, text,
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, parent);
    box.setDefaultButton(QMessageBox::Yes);
    // Escape and the close box then report Cancel, which the switch handles in its default branch.
    box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    default:
        return Answer::Cancel;
    }
}

std::optional<QString> QtUserInterface::ChooseOpenFile(const FileDialogRequest& request) {
    QFileDialog dialog(parent, request.title, QString(), request.filter);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (!request.proposedName.isEmpty())
        dialog.selectFile(request.proposedName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().first();
}

std::optional<QString> QtUserInterface::ChooseSaveFile(const FileDialogRequest& request) {
    QFileDialog dialog(parent, request.title, QString(), request.filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    // Qt adds the suffix before selectedFiles returns: "map" with suffix "sqd" comes back as
    // "map.sqd".
    dialog.setDefaultSuffix(request.defaultSuffix);
    if (!request.proposedName.isEmpty())
        dialog.selectFile(request.proposedName);
    for (;;) {
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return std::nullopt;
        const QString file = dialog.selectedFiles().first();
        // Only the folder part is tested, since the file itself may be new: for /a/b/x.sqd that is
        // /a/b.
        const QString folder = QFileInfo(file).absolutePath();
        if (QFileInfo(folder).isDir())
            return file;
        // A name in a folder that does not exist is refused, and the dialog comes back as
        // the user left it to have the name mended.
        QMessageBox box(QMessageBox::Warning, request.title,
                        folder + "\nThis folder does not exist.\nCheck the name and try again.",
                        QMessageBox::Ok, parent);
        box.exec();
    }
}

bool QtUserInterface::RunModal(QDialog& dialog) {
    return dialog.exec() == QDialog::Accepted;
}

// "Squads|*.sqd;*.txt|All|*" becomes "Squads (*.sqd *.txt);;All (*)".
QString QtFileFilter(const QString& pairs) {
    QStringList parts = pairs.split('|');
    QStringList filters;
    // Pieces are taken in pairs, so an unpaired last piece is dropped, and empty input, which
    // splits into one empty piece, gives an empty filter.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts[i];
        QString patterns = parts[i + 1];
        patterns.replace(';', ' ');
        // A description that already ends in its patterns is not given them twice.
        if (!description.endsWith("(" + patterns + ")"))
            description += " (" + patterns + ")";
        filters << description;
    }
    return filters.join(";;");
}

} // namespace pelto
