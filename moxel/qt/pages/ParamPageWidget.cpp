#include "qt/pages/ParamPageWidget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>

#include "editor/ActionEditorPages.h"
#include "qt/ActionEditorDialog.h"
#include "qt/CParam_Behaviour.h"
#include "qt/CParam_DirectOrder.h"
#include "qt/CParam_EntityInstanceList.h"
#include "qt/CParam_EntityTypeList.h"
#include "qt/CParam_FallbackOrder.h"
#include "qt/CParam_Force.h"
#include "qt/CParam_Name.h"
#include "qt/CParam_Number.h"
#include "qt/CParam_Probability.h"
#include "qt/CParam_PropTypeList.h"
#include "qt/CParam_Properties.h"
#include "qt/CParam_Range.h"
#include "qt/CParam_Rotation.h"
#include "qt/CParam_Saturation.h"
#include "qt/CParam_ScriptList.h"
#include "qt/CParam_SoundTrack.h"
#include "qt/CParam_SpawnType.h"
#include "qt/CParam_Speaker.h"
#include "qt/CParam_SpecEqList.h"
#include "qt/CParam_SpecEqPositionList.h"
#include "qt/CParam_State.h"
#include "qt/CParam_Team.h"
#include "qt/CParam_TextMessage.h"
#include "qt/CParam_Timer.h"
#include "qt/CParam_TriggerTypeList.h"
#include "qt/CParam_TutorialParameters.h"
#include "qt/CParam_Wave.h"
#include "qt/CParam_Waypoints.h"
#include "qt/CParam_WeaponList.h"
#include "qt/pages/CParam_Camera.h"
#include "qt/pages/CParam_NamedObjectList.h"
#include "qt/pages/CParam_Position.h"

namespace moxel {

QString ToQt(const std::string& text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

std::string FromQt(const QString& text) {
    const QByteArray bytes = text.toLatin1();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

ParamPageWidget::ParamPageWidget(ParamPage& page, ActionEditorDialog& dialog)
    : page(page), dialog(dialog) {
    setObjectName(ToQt(page.Title()));
}

ParamPageWidget::~ParamPageWidget() = default;

void ParamPageWidget::Refresh() {
    for (const auto& refresh : refreshers)
        refresh();
}

void ParamPageWidget::Changed() {
    dialog.RefreshPages();
}

namespace {

// Gives a combo box or list box the entries `items` unless it shows them already, so that an
// unchanged list keeps the person's place in it.
template <class Widget, class TextAt>
void ShowItems(Widget& widget, const std::vector<std::string>& items, TextAt textAt) {
    bool same = widget.count() == static_cast<int>(items.size());
    for (int i = 0; same && i < widget.count(); ++i)
        same = textAt(i) == ToQt(items[std::size_t(i)]);
    if (same)
        return;
    widget.clear();
    for (const std::string& item : items)
        widget.addItem(ToQt(item));
}

} // namespace

template <class Widget, class Control, class Show>
Widget* ParamPageWidget::Bind(Widget* widget, int id, Control* (ParamPage::*find)(int), Show show) {
    widget->setObjectName(QString::number(id));
    refreshers.push_back([this, widget, id, find, show] {
        const Control* control = (page.*find)(id);
        if (!control)
            return;
        const QSignalBlocker block(widget);
        show(*widget, *control);
    });
    return widget;
}

QLineEdit* ParamPageWidget::Edit(int id) {
    auto* edit =
        Bind(new QLineEdit(this), id, &ParamPage::Field, [](QLineEdit& edit, const EditField& f) {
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
                          if (edit.toPlainText() != ToQt(f.text))
                              edit.setPlainText(ToQt(f.text));
                          edit.setEnabled(f.enabled);
                      });
    connect(edit, &QPlainTextEdit::textChanged, this, [this, edit, id] {
        page.TextEdited(id, FromQt(edit->toPlainText()));
        Changed();
    });
    return edit;
}

QComboBox* ParamPageWidget::Combo(int id) {
    auto* combo =
        Bind(new QComboBox(this), id, &ParamPage::List, [](QComboBox& combo, const ChoiceList& l) {
            ShowItems(combo, l.items, [&](int i) { return combo.itemText(i); });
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
    button->setAutoDefault(false);
    connect(button, &QPushButton::clicked, this, [this, id] { dialog.PressButton(id); });
    return button;
}

QLabel* ParamPageWidget::Text(const char* text) {
    return new QLabel(QString::fromLatin1(text));
}

std::unique_ptr<ParamPageWidget> CreateParamPageWidget(ParamPage& page,
                                                       ActionEditorDialog& dialog) {
    using K = ParamPageKind;
    switch (page.Kind()) {
    case K::Name:
        return std::make_unique<CParam_Name>(page, dialog);
    case K::Number:
        return std::make_unique<CParam_Number>(page, dialog);
    case K::Team:
        return std::make_unique<CParam_Team>(page, dialog);
    case K::Position:
        return std::make_unique<CParam_Position>(page, dialog);
    case K::Rotation:
        return std::make_unique<CParam_Rotation>(page, dialog);
    case K::Range:
        return std::make_unique<CParam_Range>(page, dialog);
    case K::Probability:
        return std::make_unique<CParam_Probability>(page, dialog);
    case K::Saturation:
        return std::make_unique<CParam_Saturation>(page, dialog);
    case K::Timer:
        return std::make_unique<CParam_Timer>(page, dialog);
    case K::State:
        return std::make_unique<CParam_State>(page, dialog);
    case K::TextMessage:
        return std::make_unique<CParam_TextMessage>(page, dialog);
    case K::TutorialParameters:
        return std::make_unique<CParam_TutorialParameters>(page, dialog);
    case K::EntityTypeList:
        return std::make_unique<CParam_EntityTypeList>(page, dialog);
    case K::EntityInstanceList:
        return std::make_unique<CParam_EntityInstanceList>(page, dialog);
    case K::PropTypeList:
        return std::make_unique<CParam_PropTypeList>(page, dialog);
    case K::WeaponList:
        return std::make_unique<CParam_WeaponList>(page, dialog);
    case K::Behaviour:
        return std::make_unique<CParam_Behaviour>(page, dialog);
    case K::SpawnType:
        return std::make_unique<CParam_SpawnType>(page, dialog);
    case K::Force:
        return std::make_unique<CParam_Force>(page, dialog);
    case K::SpecEqList:
        return std::make_unique<CParam_SpecEqList>(page, dialog);
    case K::SpecEqPositionList:
        return std::make_unique<CParam_SpecEqPositionList>(page, dialog);
    case K::Wave:
        return std::make_unique<CParam_Wave>(page, dialog);
    case K::Speaker:
        return std::make_unique<CParam_Speaker>(page, dialog);
    case K::SoundTrack:
        return std::make_unique<CParam_SoundTrack>(page, dialog);
    case K::ScriptList:
        return std::make_unique<CParam_ScriptList>(page, dialog);
    case K::NamedObjectList:
        return std::make_unique<CParam_NamedObjectList>(page, dialog);
    case K::TriggerTypeList:
        return std::make_unique<CParam_TriggerTypeList>(page, dialog);
    case K::DirectOrder:
        return std::make_unique<CParam_DirectOrder>(page, dialog);
    case K::FallbackOrder:
        return std::make_unique<CParam_FallbackOrder>(page, dialog);
    case K::Properties:
        return std::make_unique<CParam_Properties>(page, dialog);
    case K::Waypoints:
        return std::make_unique<CParam_Waypoints>(page, dialog);
    case K::Camera:
        return std::make_unique<CParam_Camera>(page, dialog);
    }
    return std::make_unique<ParamPageWidget>(page, dialog);
}

} // namespace moxel
