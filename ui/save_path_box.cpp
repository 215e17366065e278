#include "ui/save_path_box.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

#include "setfile/set_file.h"
#include "ui/page_builder.h"
#include "ui/platform.h"
#include "ui/qt_text.h"

SavePathBox::SavePathBox(PageBuilder& builder, QWidget* parent) : QGroupBox(parent)
{
    using namespace SavePathText;
    setObjectName(QStringLiteral("saveGroup"));
    builder.bindText(this, kSavePath);
    m_path = new QLineEdit(this);
    m_path->setObjectName(QStringLiteral("savePath"));
    m_path->setReadOnly(true);
    m_path->setMinimumWidth(280);
    builder.name(m_path, {&kSavePath});
    m_browse = new QPushButton(this);
    m_browse->setObjectName(QStringLiteral("browse"));
    builder.bindText(m_browse, kBrowse);
    auto* row = new QHBoxLayout(this);
    row->addWidget(m_path, 1);
    row->addWidget(m_browse);
    connect(m_browse, &QPushButton::clicked, this, &SavePathBox::browse);
}

void SavePathBox::showFolder()
{
    m_path->setText(QtText(g_szSavePath));
    m_path->setCursorPosition(0);
}

void SavePathBox::browse()
{
    if (auto folder = Platform_Get().chooseFolder(window(), g_szSavePath)) {
        g_szSavePath = *folder;
        showFolder();
    }
}
