/*
 * Looks up rows of the camera setting table, and picks each row's label and document key for a
 * given model.
 */
#include "camsetup/cam_setting_table.h"

const CamSettingRow* camsetup::settingRowOf(int CamSetupForm::*value)
{
    for (const CamSettingRow& row : camsetup::settingRows())
        if (row.value == value)
            return &row;
    return nullptr;
}

const CamSettingRow& camsetup::settingRowOf(CamSettingKind kind)
{
    for (const CamSettingRow& row : camsetup::settingRows())
        if (row.kind == kind)
            return row;
    // A kind that has no row returns the first row instead of failing.
    return camsetup::settingRows().front();
}

const S_UI_STRING_SET* camsetup::settingLabel(const CamSettingRow& row, std::uint16_t modelId)
{
    return row.modelLabel ? &row.modelLabel(modelId) : row.label;
}

std::string_view camsetup::settingDocName(const CamSettingRow& row, std::uint16_t modelId)
{
    // An explicit docName is used first. Otherwise the English label is used, or an empty view
    // when the row has no label.
    if (row.docName)
        return row.docName;
    const S_UI_STRING_SET* label = camsetup::settingLabel(row, modelId);
    return label ? label->text[UI_LANGUAGE_ENGLISH] : std::string_view();
}
