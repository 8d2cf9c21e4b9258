/*
 * Sets up an empty six-place layout and finds ids by linear search, so a duplicate id yields its
 * lowest place.
 */
#include "store/GroupLayout.h"

#include "base/ExceptionLog.h"

CGroupLayout::CGroupLayout()
{
    try {
        for (int i = 0; i < PlaceCount; ++i) {
            m_ProjectorIds.append(EmptyPlace);
            m_Cells.append(QPoint(2 * i, 0));
        }
    } LUMORA_CATCH_LOG_RETHROW
}

int CGroupLayout::IndexOfProjector(int projectorId) const
{
    return m_ProjectorIds.indexOf(projectorId);
}
