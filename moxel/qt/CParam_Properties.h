#pragma once
// The Properties page: further pages, chosen on the page before it, edited in a nested dialog.

#include "qt/pages/ParamPageWidget.h"

namespace moxel {

class CParam_Properties : public ParamPageWidget {
public:
    CParam_Properties(ParamPage& page, ActionEditorDialog& dialog);
    void Refresh() override;

private:
    QLabel* caption = nullptr;
    QLabel* contents = nullptr;
};

} // namespace moxel
