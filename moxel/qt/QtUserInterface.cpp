#include "qt/QtUserInterface.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QProgressDialog>

#include "datafiles/TextRecords.h"
#include "qt/ActionEditorDialog.h"
#include "qt/ToolbarImages.h"
#include "terrain/LightmapGenerator.h"

namespace moxel {

// The progress window of long work: shown without taking input, repainted as it moves.
class QtProgress : public LightmapProgress {
public:
    explicit QtProgress(QtUserInterface& ui) : ui(ui) {}

    void Open(const std::string& caption) override {
        dialog = std::make_unique<QProgressDialog>(ui.Parent());
        dialog->setWindowTitle(QString::fromStdString(caption));
        dialog->setCancelButton(nullptr);
        dialog->setMinimumDuration(0);
        dialog->setAutoClose(false);
        dialog->setAutoReset(false);
        dialog->setWindowModality(Qt::NonModal);
        dialog->show();
        Repaint();
    }
    void SetText(const std::string& text) override {
        if (dialog) {
            dialog->setLabelText(QString::fromStdString(text));
            Repaint();
        }
    }
    void SetRange(std::int32_t minimum, std::int32_t maximum) override {
        if (dialog)
            dialog->setRange(minimum, maximum);
    }
    void SetPosition(std::int32_t position) override {
        if (dialog) {
            dialog->setValue(position);
            Repaint();
        }
    }
    void Close() override { dialog.reset(); }

private:
    void Repaint() { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }

    QtUserInterface& ui;
    std::unique_ptr<QProgressDialog> dialog;
};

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

QMessageBox::StandardButton RunBox(QWidget* parent, const std::string& text,
                                   const std::string& caption, MessageIcon icon,
                                   QMessageBox::StandardButtons buttons) {
    QMessageBox box(IconOf(icon), QString::fromStdString(caption), QString::fromStdString(text),
                    buttons, parent);
    return QMessageBox::StandardButton(box.exec());
}

} // namespace

QString QtFileFilter(const std::string& pairs) {
    const QStringList parts = QString::fromStdString(pairs).split('|');
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString& description = parts[i];
        if (description.isEmpty())
            break;
        QString patterns = parts[i + 1];
        patterns.replace(';', ' ');
        filters << (description.contains('(') ? description : description + " (" + patterns + ")");
    }
    return filters.join(";;");
}

QtUserInterface::QtUserInterface() : progress(std::make_unique<QtProgress>(*this)) {}

QtUserInterface::~QtUserInterface() = default;

void QtUserInterface::ShowMessage(const std::string& text, const std::string& caption) {
    ShowMessage(text, caption, MessageIcon::None);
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
    default:
        return Answer::Cancel;
    }
}

std::optional<std::string> QtUserInterface::ChooseOpenFile(const FileDialogRequest& request) {
    const QString path = QFileDialog::getOpenFileName(parent, QString::fromStdString(request.title),
                                                      lastDirectory, QtFileFilter(request.filter));
    if (path.isEmpty())
        return std::nullopt;
    lastDirectory = QFileInfo(path).absolutePath();
    return path.toStdString();
}

std::optional<std::string> QtUserInterface::ChooseSaveFile(const FileDialogRequest& request) {
    QString start = QString::fromStdString(request.proposedName);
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

void QtUserInterface::ShowAbout() {
    QMessageBox box(parent);
    box.setWindowTitle("About Moxel");
    box.setIconPixmap(ProgramIcon().pixmap(32, 32));
    box.setText(QString("Moxel\n%1\n\nMission editor for Corvane").arg(EditorVersion));
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
}

// The settings, action and clone dialogs are windows of their own; without them nothing is
// edited and the dialog counts as cancelled.
bool QtUserInterface::RunEnvironmentDialog(EnvironmentDialogRequest&) {
    return false;
}
bool QtUserInterface::RunMissionDialog(MissionDialogRequest&) {
    return false;
}
bool QtUserInterface::RunSessionDialog(SessionDialogRequest&) {
    return false;
}
bool QtUserInterface::EditAction(ActionValues& values, int actionType) {
    return RunActionEditor(values, actionType, parent).accepted;
}
bool QtUserInterface::RunCloneDialog(CloneRequest&) {
    return false;
}
std::optional<std::string> QtUserInterface::RunNewScriptDialog() {
    return std::nullopt;
}
bool QtUserInterface::RunNewActionDialog(std::int32_t&, ActionValues&) {
    return false;
}

LightmapProgress& QtUserInterface::Progress() {
    return *progress;
}

} // namespace moxel
