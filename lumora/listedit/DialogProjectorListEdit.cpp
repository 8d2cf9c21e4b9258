#include "listedit/DialogProjectorListEdit.h"

namespace {

constexpr int kEditorWidth = 1280;
constexpr int kEditorHeight = 747;

} // namespace

DialogProjectorListEdit::DialogProjectorListEdit(QWidget* parent, CDesignStyle* designStyle)
    : QDialog(parent),
      m_pDesignStyle(designStyle)
{
    setObjectName(QStringLiteral("DialogProjectorListEdit"));
    setFixedSize(kEditorWidth, kEditorHeight);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
}

DialogProjectorListEdit::~DialogProjectorListEdit() = default;

void DialogProjectorListEdit::SetLanguage(int language)
{
    m_nLanguage = language;
}

void DialogProjectorListEdit::SetData(CLumoraData* data)
{
    m_pData = data;
}

void DialogProjectorListEdit::SetDesignStyle(CDesignStyle* designStyle)
{
    m_pDesignStyle = designStyle;
}

void DialogProjectorListEdit::UpdateView()
{
    ++m_nUpdateCount;
}
