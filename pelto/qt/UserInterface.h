#pragma once
// Everything the squad editor asks of the person goes through this interface: the program
// answers with real message boxes and file dialogs, tests with scripted answers.

#include <QString>

#include <optional>

class QDialog;
class QWidget;

namespace pelto {

// The application title; also the caption of error boxes.
inline constexpr const char* kApplicationTitle = "Pelto Editor";

struct FileDialogRequest {
    QString title;
    QString filter;        // in Qt's form, e.g. "Squad Files (*.sqd)"
    QString proposedName;  // the file name the dialog starts with
    QString defaultSuffix; // added to a name typed without an extension (save only)
};

enum class Answer { Yes, No, Cancel };

class UserInterface {
public:
    virtual ~UserInterface() = default;
    // An error box with one OK button.
    virtual void ShowMessage(const QString& text, const QString& caption) = 0;
    // A warning with Yes and No; true only for Yes.
    virtual bool AskYesNo(const QString& text, const QString& caption) = 0;
    // A warning with Yes, No and Cancel; closing the box is Cancel.
    virtual Answer AskYesNoCancel(const QString& text, const QString& caption) = 0;
    // The chosen file, or nothing when cancelled. The save dialog gives only names in a
    // folder that exists (it refuses others and stays open); it does not ask before
    // replacing a file, the caller does that through AskYesNo.
    virtual std::optional<QString> ChooseOpenFile(const FileDialogRequest& request) = 0;
    virtual std::optional<QString> ChooseSaveFile(const FileDialogRequest& request) = 0;
    // Shows `dialog` modally; true when it was closed with OK.
    virtual bool RunModal(QDialog& dialog) = 0;
};

// Real message boxes and file dialogs over `parent`.
class QtUserInterface : public UserInterface {
public:
    void SetParent(QWidget* window) { parent = window; }

    void ShowMessage(const QString& text, const QString& caption) override;
    bool AskYesNo(const QString& text, const QString& caption) override;
    Answer AskYesNoCancel(const QString& text, const QString& caption) override;
    std::optional<QString> ChooseOpenFile(const FileDialogRequest& request) override;
    std::optional<QString> ChooseSaveFile(const FileDialogRequest& request) override;
    bool RunModal(QDialog& dialog) override;

private:
    QWidget* parent = nullptr;
};

// Turns a filter of "description|pattern" pairs into Qt's "description (pattern)" form.
QString QtFileFilter(const QString& pairs);

} // namespace pelto
