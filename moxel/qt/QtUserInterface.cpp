/*
 * Puts the editor's questions on screen as modal Qt windows and turns the results into the
 * editor's own types, with a dismissed file dialog coming back as nullopt. The message calls all
 * end in RunBox, while the larger dialogs are handed to their Exec functions together with the
 * current owner window. Between calls it keeps that owner, the directory of the last file chosen
 * and one progress window. It also carries records to and from the clipboard.
 */
#include "qt/QtUserInterface.h"

#include "datafiles/TextRecords.h"
#include "editor/MissionRecords.h"
#include "qt/ActionEditorDialog.h"
#include "qt/CloneDialog.h"
#include "qt/EnvironmentDialog.h"
#include "qt/LightmapProgressWindow.h"
#include "qt/MissionConfigDialog.h"
#include "qt/NewActionDialog.h"
#include "qt/NewScriptDialog.h"
#include "qt/RecoveryDialog.h"
#include "qt/SessionConfigDialog.h"
#include "qt/ToolbarImages.h"
#include "terrain/LightmapGenerator.h"

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QMimeData>

namespace moxel {

namespace {

QMessageBox::Icon IconOf(MessageIcon icon) {
    switch (icon) {
    case MessageIcon::Information:
        return QMessageBox::Information;
    case MessageIcon::Warning:
        return QMessageBox::Warning;
    case MessageIcon::Error:
        return QMessageBox::Critical;
    case MessageIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

// Blocks until the box is answered. Qt ties Escape to Cancel where there is such a button, and
// otherwise to a lone No button, so dismissing a Yes/No box counts as No.
QMessageBox::StandardButton RunBox(QWidget* parent, const std::string& text,
                                   const std::string& caption, MessageIcon icon,
                                   QMessageBox::StandardButtons buttons) {
    QMessageBox box(IconOf(icon), QString::fromStdString(caption), QString::fromStdString(text),
                    buttons, parent);
    return QMessageBox::StandardButton(box.exec());
}

} // namespace

// Splits at each bar and reads the parts as pairs of description and patterns. "Maps
// (*.map)|*.map|All|*.*||" gives the parts "Maps (*.map)", "*.map", "All", "*.*" and two empty
// ones; the result is "Maps (*.map);;All (*.*)".
QString QtFileFilter(const std::string& pairs) {
    const QStringList parts = QString::fromStdString(pairs).split('|');
    QStringList filters;
    // Needs both halves of a pair, so a last description without patterns is left out.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString& description = parts[i];
        if (description.isEmpty())
            break;
        QString patterns = parts[i + 1];
        // Qt separates the patterns of one filter by spaces: "*.map;*.txt" becomes "*.map *.txt".
        patterns.replace(';', ' ');
        // Qt takes the patterns from the brackets in the description. One that already has a
        // bracket is passed on unchanged, and its separate pattern part is then not used.
        filters << (description.contains('(') ? description : description + " (" + patterns + ")");
    }
    return filters.join(";;");
}

QtUserInterface::QtUserInterface() = default;

QtUserInterface::~QtUserInterface() {
    // The owner window may have deleted the progress window already; the QPointer is null then and
    // the delete does nothing.
    delete progress;
}

void QtUserInterface::ShowMessage(const std::string& text, const std::string& caption) {
    ShowMessage(text, caption, MessageIcon::None);
}

void QtUserInterface::ShowWarning(const std::string& text, const std::string& caption) {
    ShowMessage(text, caption, MessageIcon::Warning);
}

void QtUserInterface::ShowMessage(const std::string& text, const std::string& caption,
                                  MessageIcon icon) {
    RunBox(parent, text, caption, icon, QMessageBox::Ok);
}

bool QtUserInterface::AskYesNo(const std::string& text, const std::string& caption,
                               MessageIcon icon) {
    return RunBox(parent, text, caption, icon, QMessageBox::Yes | QMessageBox::No) ==
           QMessageBox::Yes;
}

Answer QtUserInterface::AskYesNoCancel(const std::string& text, const std::string& caption,
                                       MessageIcon icon) {
    switch (RunBox(parent, text, caption, icon,
                   QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    // Closing the box without picking a button lands here too, so it never counts as Yes or No.
    default:
        return Answer::Cancel;
    }
}

std::optional<std::string> QtUserInterface::ChooseOpenFile(const FileDialogRequest& request) {
    const QString path = QFileDialog::getOpenFileName(parent, QString::fromStdString(request.title),
                                                      lastDirectory, QtFileFilter(request.filter));
    if (path.isEmpty())
        return std::nullopt;
    // Reached only when a file was chosen: a cancelled dialog leaves the remembered directory as
    // it was. Opening and saving share it.
    lastDirectory = QFileInfo(path).absolutePath();
    return path.toStdString();
}

std::optional<std::string> QtUserInterface::ChooseSaveFile(const FileDialogRequest& request) {
    QString start = QString::fromStdString(request.proposedName);
    // With "/maps" remembered and "a.map" proposed the dialog starts at "/maps/a.map". Before any
    // file has been chosen the proposed name is passed alone.
    if (!lastDirectory.isEmpty())
        start = lastDirectory + "/" + start;
    QFileDialog::Options options;
    if (!request.confirmReplace)
        options |= QFileDialog::DontConfirmOverwrite;
    // No extension is added to a typed name: the dialog gets no default suffix.
    const QString path =
        QFileDialog::getSaveFileName(parent, QString::fromStdString(request.title), start,
                                     QtFileFilter(request.filter), nullptr, options);
    if (path.isEmpty())
        return std::nullopt;
    lastDirectory = QFileInfo(path).absolutePath();
    return path.toStdString();
}

std::optional<std::string> QtUserInterface::ChooseDirectory(const std::string& title,
                                                            const std::string& startIn) {
    // Starts where the caller says and neither reads nor changes the directory remembered for
    // files.
    const QString path = QFileDialog::getExistingDirectory(parent, QString::fromStdString(title),
                                                           QString::fromStdString(startIn));
    if (path.isEmpty())
        return std::nullopt;
    return path.toStdString();
}

void QtUserInterface::ShowAbout() {
    QMessageBox box(parent);
    box.setWindowTitle("About Moxel");
    box.setIconPixmap(ProgramIcon().pixmap(32, 32));
    box.setText(QString("Moxel\n%1\n\nMission editor for Corvane").arg(EditorVersion));
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
}

bool QtUserInterface::RunEnvironmentDialog(EnvironmentDialogRequest& request) {
    // Progress() is called before the dialog opens, so the progress window already exists over the
    // same owner.
    return ExecEnvironmentDialog(request, *this, Progress(), parent);
}
bool QtUserInterface::RunMissionDialog(MissionDialogRequest& request) {
    return ExecMissionConfigDialog(request, *this, parent);
}
bool QtUserInterface::RunSessionDialog(SessionDialogRequest& request) {
    return ExecSessionConfigDialog(request, *this, parent);
}
bool QtUserInterface::EditAction(ActionValues& values, int actionType) {
    return RunActionEditor(values, actionType, parent).accepted;
}
bool QtUserInterface::RunCloneDialog(CloneRequest& request) {
    return ExecCloneDialog(request, *this, parent);
}
std::optional<std::string> QtUserInterface::RunNewScriptDialog() {
    return ExecNewScriptDialog(parent);
}
bool QtUserInterface::RunNewActionDialog(std::int32_t& actionType, ActionValues& values) {
    return ExecNewActionDialog(actionType, values, parent);
}

RecoveryAnswer QtUserInterface::ChooseRecoveryCopy(const std::vector<RecoveryCopy>& copies) {
    return ExecRecoveryDialog(copies, parent);
}

// The returned reference lasts only until the owner window goes or a call made after SetParent()
// named another one, which replaces the window. Callers should fetch it anew rather than keep it
// across such a change.
LightmapProgress& QtUserInterface::Progress() {
    // Made over the current owner window; gone with it when that window goes first.
    if (!progress || progress->parentWidget() != parent) {
        delete progress;
        progress = new LightmapProgressWindow(parent);
    }
    return *progress;
}

void QtUserInterface::PutClipboardRecords(const std::string& text) {
    const QByteArray bytes(text.data(), qsizetype(text.size()));
    // No parent and no delete here: the clipboard takes ownership in setMimeData().
    auto* data = new QMimeData;
    // The records go out twice, as exact bytes under the editor's own type and as plain text for
    // other programs.
    data->setData(kRecordsMimeType, bytes);
    // The mission's files hold Latin-1 texts, as the action editor shows them.
    data->setText(QString::fromLatin1(bytes));
    QGuiApplication::clipboard()->setMimeData(data);
}

std::optional<std::string> QtUserInterface::ClipboardRecords() {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (!data)
        return std::nullopt;
    // The editor's own type is preferred because its bytes come back unchanged. Plain text is the
    // fallback, so records can be pasted from a text editor, but characters outside Latin-1 do not
    // survive the conversion. An empty string can be returned and differs from nullopt, which
    // means that neither form was there.
    QByteArray bytes;
    if (data->hasFormat(kRecordsMimeType))
        bytes = data->data(kRecordsMimeType);
    else if (data->hasText())
        bytes = data->text().toLatin1();
    else
        return std::nullopt;
    return std::string(bytes.constData(), std::size_t(bytes.size()));
}

} // namespace moxel
