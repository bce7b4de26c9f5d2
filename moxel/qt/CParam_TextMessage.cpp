/*
 * Puts a caption over multi-line edit 1041; no stretch follows, so the text box can use the spare
 * height itself.
 */
#include "qt/CParam_TextMessage.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace moxel {

CParam_TextMessage::CParam_TextMessage(ParamPage& page, ActionEditorDialog& dialog)
    : ParamPageWidget(page, dialog) {
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Text("Text Message"));
    layout->addWidget(MultiLineEdit(1041));
}

} // namespace moxel
