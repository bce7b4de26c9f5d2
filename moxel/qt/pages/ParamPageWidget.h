#pragma once
// The window of a parameter page: it shows the controls of one page model and hands back
// what the person does. A control is bound to the model's control of the same number (also
// its object name); after every act all pages of the dialog show their models again, since
// one page's choice may change another.
//
// ParamPageWidget itself lays out any page from its description, top to bottom. The pages
// whose layout is their own (CParam_Camera, CParam_Position, CParam_NamedObjectList) derive
// from it and place the same controls by hand.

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
#include <string>
#include <vector>

namespace moxel {

class ActionEditorDialog;
class ParamPage;
struct PageControl;

// Texts of the record are bytes; Latin-1 carries every byte through the window unchanged.
QString ToQt(const std::string& text);
std::string FromQt(const QString& text);

class ParamPageWidget : public QWidget {
public:
    // Laid out from the page's description.
    ParamPageWidget(ParamPage& page, ActionEditorDialog& dialog);
    ~ParamPageWidget() override;

    ParamPage& Page() { return page; }
    // The controls show the model's state.
    void Refresh();

protected:
    struct OwnLayout {};
    // For a page that lays out its controls itself.
    ParamPageWidget(ParamPage& page, ActionEditorDialog& dialog, OwnLayout);

    // Controls bound to the model's control of that number.
    QLineEdit* Edit(int id);
    QPlainTextEdit* MultiLineEdit(int id);
    QComboBox* Combo(int id);
    QListWidget* ListBox(int id);
    QCheckBox* Check(int id);
    QPushButton* Button(int id);
    // A label showing the model's text of that number.
    QLabel* TextLabel(int id);
    // Shows the model's text of that number as `setText` puts it into a widget (a group's
    // title).
    void BindText(int id, std::function<void(const QString&)> setText);

private:
    void Changed();
    // The description's line, as a widget; null for notes, which `Notes` lays out.
    QWidget* ControlFor(const PageControl& control);
    QWidget* Notes(const PageControl& control);
    // Names `widget` after the model's control `id` and shows that control in it on every
    // refresh, with the widget's signals blocked so that showing is not taken for an act.
    template <class Widget, class Control, class Show>
    Widget* Bind(Widget* widget, int id, Control* (ParamPage::*find)(int), Show show);

    ParamPage& page;
    ActionEditorDialog& dialog;
    std::vector<std::function<void()>> refreshers;
};

} // namespace moxel
