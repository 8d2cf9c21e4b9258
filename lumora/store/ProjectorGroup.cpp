/*
 * Builds and frees the two heap objects a group owns, its member map and its layout, and takes the
 * group's name from its backslash path.
 */
#include "store/ProjectorGroup.h"

#include <QStringList>

#include <memory>

#include "base/ExceptionLog.h"
#include "store/GroupLayout.h"

CProjectorGroup::CProjectorGroup()
{
    try {
        // Both objects stay in unique_ptr until both exist, so a throw from the second allocation
        // leaks nothing.
        auto members = std::make_unique<QMap<int, int>>();
        auto layout = std::make_unique<CGroupLayout>();
        m_Members = members.release();
        m_Layout = layout.release();
    } LUMORA_CATCH_LOG_RETHROW
}

CProjectorGroup::~CProjectorGroup()
{
    delete m_Members;
    delete m_Layout;
}

QString CProjectorGroup::GetGroupName() const
{
    try {
        const int cut = m_Path.lastIndexOf(QLatin1Char('\\'));
        return cut < 0 ? m_Path : m_Path.mid(cut + 1);
    } LUMORA_CATCH_AND_LOG
    return QString();
}

void CProjectorGroup::ResetLayout()
{
    try {
        auto layout = std::make_unique<CGroupLayout>();
        delete m_Layout;
        m_Layout = layout.release();
    } LUMORA_CATCH_AND_LOG
}
