/*
 * Ties Qt widgets to the controls of a page model, in both directions. Bind stores a refresher for
 * a widget that copies the model's control into it, and Refresh runs them all. The other way, a
 * signal handler passes the person's act to the model and calls Changed, which has the dialog
 * refresh its pages; button presses go to the dialog instead. Building a page runs no refresher,
 * so bound controls hold no model data until the first Refresh.
 */
#include "qt/pages/ParamPageWidget.h"

#include "editor/ActionEditorPages.h"
#include "qt/ActionEditorDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace moxel {

QString ToQt(const std::string& text) {
    // The length is passed along, so that a zero byte inside the text does not end it.
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

std::string FromQt(const QString& text) {
    // Characters outside Latin-1 have no byte of their own and do not survive this step.
    const QByteArray bytes = text.toLatin1();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

ParamPageWidget::ParamPageWidget(ParamPage& page, ActionEditorDialog& dialog, OwnLayout)
    : page(page), dialog(dialog) {
    setObjectName(ToQt(page.Title()));
}

ParamPageWidget::ParamPageWidget(ParamPage& page, ActionEditorDialog& dialog)
    : ParamPageWidget(page, dialog, OwnLayout{}) {
    auto* layout = new QVBoxLayout(this);
    // A multi-line field or a list takes the room that is left; otherwise the controls keep
    // to the top.
    bool fills = false;
    for (const PageControl& control : page.Description().controls) {
        layout->addWidget(ControlFor(control));
        fills =
            fills || control.kind == ControlKind::ListBox ||
            (control.kind == ControlKind::Field && control.format == FieldFormat::MultiLineText);
    }
    if (!fills)
        layout->addStretch();
}

ParamPageWidget::~ParamPageWidget() = default;

void ParamPageWidget::Refresh() {
    for (const auto& refresh : refreshers)
        refresh();
}

void ParamPageWidget::Changed() {
    dialog.RefreshPages();
}

// Each kind comes back as a widget with this page as parent, notes included; a kind the switch
// does not know gives an empty one, so the constructor can add the result to its layout unchecked.
QWidget* ParamPageWidget::ControlFor(const PageControl& control) {
    switch (control.kind) {
    case ControlKind::Label:
        return new QLabel(ToQt(control.text), this);
    case ControlKind::Field:
        if (control.format == FieldFormat::MultiLineText)
            return MultiLineEdit(control.id);
        return Edit(control.id);
    case ControlKind::DropDown:
        return Combo(control.id);
    case ControlKind::ListBox:
        return ListBox(control.id);
    case ControlKind::Check:
        return Check(control.id);
    case ControlKind::Button:
        return Button(control.id);
    case ControlKind::Text:
        return TextLabel(control.id);
    case ControlKind::Notes:
        return Notes(control);
    }
    return new QWidget(this);
}

QWidget* ParamPageWidget::Notes(const PageControl& control) {
    QWidget* box =
        control.text.empty() ? new QWidget(this) : new QGroupBox(ToQt(control.text), this);
    auto* grid = new QGridLayout(box);
    // With no frame around them, the notes need no margin to line up with the controls above and
    // below.
    if (control.text.empty())
        grid->setContentsMargins(0, 0, 0, 0);
    for (std::size_t row = 0; row < control.rows.size(); ++row) {
        const std::vector<std::string>& cells = control.rows[row];
        for (std::size_t column = 0; column < cells.size(); ++column) {
            auto* label = new QLabel(ToQt(cells[column]), box);
            // The explanation, in the last column, may be long.
            label->setWordWrap(column + 1 == cells.size() && column > 0);
            grid->addWidget(label, static_cast<int>(row), static_cast<int>(column));
        }
    }
    return box;
}

namespace {

// Gives a combo box or list box the entries `items` unless it shows them already, so that an
// unchanged list keeps the person's place in it.
template <class Widget, class TextAt>
void ShowItems(Widget& widget, const std::vector<std::string>& items, TextAt textAt) {
    // The counts are compared first, so the loop never reads past the end of either list.
    bool same = widget.count() == static_cast<int>(items.size());
    for (int i = 0; same && i < widget.count(); ++i)
        same = textAt(i) == ToQt(items[std::size_t(i)]);
    if (same)
        return;
    // This drops the selection too, so a caller sets the selection after calling ShowItems.
    widget.clear();
    for (const std::string& item : items)
        widget.addItem(ToQt(item));
}

} // namespace

// The control is looked up by number on each refresh rather than kept, so the model may replace it
// in between. The member pointer says which of the model's lookups to use, and so which type
// `show` receives.
template <class Widget, class Control, class Show>
Widget* ParamPageWidget::Bind(Widget* widget, int id, Control* (ParamPage::*find)(int), Show show) {
    widget->setObjectName(QString::number(id));
    refreshers.push_back([this, widget, id, find, show] {
        const Control* control = (page.*find)(id);
        // A number the model does not have leaves the widget as it was.
        if (!control)
            return;
        // Blocked until the refresher returns. Otherwise setting a text would send textChanged,
        // whose handler calls the model and asks for another refresh.
        const QSignalBlocker block(widget);
        show(*widget, *control);
    });
    return widget;
}

QLineEdit* ParamPageWidget::Edit(int id) {
    auto* edit =
        Bind(new QLineEdit(this), id, &ParamPage::Field, [](QLineEdit& edit, const EditField& f) {
            // Each keystroke comes back here through Changed. Setting the same text anew would put
            // the cursor at the end, so typing in the middle of a word would jump after every
            // letter.
            if (edit.text() != ToQt(f.text))
                edit.setText(ToQt(f.text));
            edit.setEnabled(f.enabled);
        });
    connect(edit, &QLineEdit::textChanged, this, [this, id](const QString& text) {
        page.TextEdited(id, FromQt(text));
        Changed();
    });
    return edit;
}

QPlainTextEdit* ParamPageWidget::MultiLineEdit(int id) {
    auto* edit = Bind(new QPlainTextEdit(this), id, &ParamPage::Field,
                      [](QPlainTextEdit& edit, const EditField& f) {
                          // Setting the text would also clear the undo history and move the
                          // cursor.
                          if (edit.toPlainText() != ToQt(f.text))
                              edit.setPlainText(ToQt(f.text));
                          edit.setEnabled(f.enabled);
                      });
    connect(edit, &QPlainTextEdit::textChanged, this, [this, edit, id] {
        // This signal carries no text, so it is fetched from the widget.
        page.TextEdited(id, FromQt(edit->toPlainText()));
        Changed();
    });
    return edit;
}

QComboBox* ParamPageWidget::Combo(int id) {
    auto* combo =
        Bind(new QComboBox(this), id, &ParamPage::List, [](QComboBox& combo, const ChoiceList& l) {
            ShowItems(combo, l.items, [&](int i) { return combo.itemText(i); });
            // An index of -1 shows no choice.
            combo.setCurrentIndex(l.HasSelection() ? l.selected : -1);
            combo.setEnabled(l.enabled);
        });
    combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    connect(combo, &QComboBox::currentIndexChanged, this, [this, id](int index) {
        page.Selected(id, index);
        Changed();
    });
    return combo;
}

QListWidget* ParamPageWidget::ListBox(int id) {
    auto* list = Bind(new QListWidget(this), id, &ParamPage::List,
                      [](QListWidget& list, const ChoiceList& l) {
                          ShowItems(list, l.items, [&](int i) { return list.item(i)->text(); });
                          list.setCurrentRow(l.HasSelection() ? l.selected : -1);
                          list.setEnabled(l.enabled);
                      });
    connect(list, &QListWidget::currentRowChanged, this, [this, id](int row) {
        page.Selected(id, row);
        Changed();
    });
    return list;
}

QCheckBox* ParamPageWidget::Check(int id) {
    auto* check =
        Bind(new QCheckBox(this), id, &ParamPage::Check, [](QCheckBox& check, const CheckBox& c) {
            check.setText(ToQt(c.text));
            check.setChecked(c.checked);
            check.setEnabled(c.enabled);
        });
    // Uses clicked, which setChecked does not send. The model is told only of the click; the tick
    // shown afterwards is the one its own state gives on refresh.
    connect(check, &QCheckBox::clicked, this, [this, id] {
        page.Clicked(id);
        Changed();
    });
    return check;
}

QPushButton* ParamPageWidget::Button(int id) {
    auto* button = Bind(new QPushButton(this), id, &ParamPage::Button,
                        [](QPushButton& button, const PushButton& b) {
                            button.setText(ToQt(b.text));
                            button.setEnabled(b.enabled);
                        });
    // Keeps Enter in a field of the dialog from pressing this button.
    button->setAutoDefault(false);
    connect(button, &QPushButton::clicked, this, [this, id] { dialog.PressButton(id); });
    return button;
}

QLabel* ParamPageWidget::TextLabel(int id) {
    return Bind(new QLabel(this), id, &ParamPage::Text,
                [](QLabel& label, const ShownText& t) { label.setText(ToQt(t.text)); });
}

// Unlike Bind it neither names a widget nor blocks signals, as it knows only the function it is
// given.
void ParamPageWidget::BindText(int id, std::function<void(const QString&)> setText) {
    refreshers.push_back([this, id, setText] {
        if (const ShownText* text = page.Text(id))
            setText(ToQt(text->text));
    });
}

} // namespace moxel
