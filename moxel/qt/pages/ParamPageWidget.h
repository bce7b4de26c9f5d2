#pragma once
// What the parameter page windows (the CParam_ classes) share: each shows the controls of
// one page model and hands back what the person does. A control is bound to the model's
// control of the same number (also its object name); after every act all pages of the
// dialog show their models again, since one page's choice may change another.

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace moxel {

class ActionEditorDialog;
class ParamPage;

// Texts of the record are bytes; Latin-1 carries every byte through the window unchanged.
QString ToQt(const std::string& text);
std::string FromQt(const QString& text);

class ParamPageWidget : public QWidget {
public:
    ParamPageWidget(ParamPage& page, ActionEditorDialog& dialog);
    ~ParamPageWidget() override;

    ParamPage& Page() { return page; }
    // The controls show the model's state.
    virtual void Refresh();

protected:
    // Controls bound to the model's control of that number.
    QLineEdit* Edit(int id);
    QPlainTextEdit* MultiLineEdit(int id);
    QComboBox* Combo(int id);
    QListWidget* ListBox(int id);
    QCheckBox* Check(int id);
    QPushButton* Button(int id);
    // A static text.
    static QLabel* Text(const char* text);
    ActionEditorDialog& Dialog() { return dialog; }

private:
    void Changed();
    // Names `widget` after the model's control `id` and shows that control in it on every
    // refresh, with the widget's signals blocked so that showing is not taken for an act.
    template <class Widget, class Control, class Show>
    Widget* Bind(Widget* widget, int id, Control* (ParamPage::*find)(int), Show show);

    ParamPage& page;
    ActionEditorDialog& dialog;
    std::vector<std::function<void()>> refreshers;
};

// The window of a page model, by its kind.
std::unique_ptr<ParamPageWidget> CreateParamPageWidget(ParamPage& page, ActionEditorDialog& dialog);

} // namespace moxel
