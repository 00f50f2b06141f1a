// The CONVERTR records' "Position", applied once the connections stand:
// only a converter in use has a position, and each converter takes the
// first record that positions it.
#include "di/impconn.h"

#include "di/cmint.h"
#include "di/connector.h"
#include "di/ie.h"
#include "di/ieerrmgr.h"
#include "di/iehash.h"
#include "di/iexlate.h"
#include "di/tambolink.h"
#include "di/traccess.h"
#include "objs/status.h"

// The code of "Top".
constexpr int32_t IMPCONN_POSITION_TOP = 0;

// Walks the CONVERTR records in table order, and a converter is settled by the first record that
// gets past both checks. If its records give no position, then "Top", then another one, the first
// is passed over, the second sets 1 and the third is skipped.
void impconn_assignConverterPositions()
{
    msgstack_pushMessage("Assigning converter positions...");
    // Marks left from an earlier pass would make their converters look positioned already.
    ieUpdated_reset();
    static const int32_t positionField = ieFindField("CONVERTR", "Position");
    const int32_t records = tmgr_recordCount(IETABLE_CONVERTER);
    for (int32_t i = 0; i < records; ++i) {
        const ieTableRecord* record = tmgr_getRecord(IETABLE_CONVERTER, i);
        void* found = nullptr;
        if (ieHash_findObject(IETABLE_CONVERTER, record->keyText, &found) != 1 || ieUpdated_contains(found))
            continue;
        auto* converter = static_cast<tagCONNECTOR*>(found);
        if (traccess_given(record, positionField) == 0 || !ConnectorUsedIs(converter))
            continue;
        // Any code but that of "Top" is stored as 0.
        if (xlateConverterPosition_toCode(traccess_text(record, positionField)) != IMPCONN_POSITION_TOP)
            ConverterPositionSet(converter, 0);
        else if (converter->wKind == CONNECTOR_PARALLEL_TO_SERIAL)
            ieErrMgr_fieldWarning("Position", "P->S converters may only appear in the 'Bottom' position.", record);
        else {
            ConverterPositionSet(converter, 1);
            // For this kind the top position also renumbers the logical positions of its
            // patchports.
            if (converter->wKind == CONNECTOR_SERIAL_TO_PARALLEL)
                assignPatchportLogicalPositions(&converter->cm, 0, 1);
        }
        // The refused case is marked too, so after the warning a later record for the same
        // converter is not tried.
        ieUpdated_mark(converter, record->fileIndex, record->lineNumber);
    }
    msgstack_popMessage();
}
