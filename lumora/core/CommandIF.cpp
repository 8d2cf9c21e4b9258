/*
 * Fills the head of a caller's parameter list in place.
 */
#include "core/CommandIF.h"

void CCommandIF::SetVariantData(QList<CVariantParameter>& paramList, int action, bool cash, int fromId)
{
    // Indexing below needs three entries; a longer list keeps its tail.
    while (paramList.size() < 3)
        paramList.append(CVariantParameter());
    paramList[0].SetInt(action);
    paramList[1].SetBool(cash);
    paramList[2].SetInt(fromId);
}
