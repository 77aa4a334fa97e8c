#include "records/Records.h"

#include "records/AfAData.h"
#include "records/AfBData.h"
#include "records/EonData.h"
#include "records/GroupsData.h"
#include "records/IhData.h"
#include "records/LiData.h"
#include "records/PinData.h"
#include "records/PsnData.h"
#include "records/PsnPageData.h"
#include "records/PtynData.h"
#include "records/RtData.h"
#include "records/TdcData.h"
#include "records/TmcData.h"

void CreateRecords() {
    TheAfAData = std::make_unique<AfAData>();
    TheAfBData = std::make_unique<AfBData>();
    ThePsnData = std::make_unique<PsnData>();
    ThePsnPageData = std::make_unique<PsnPageData>();
    TheRtData = std::make_unique<RtData>();
    ThePinData = std::make_unique<PinData>();
    TheTdc0Data = std::make_unique<Tdc0Data>();
    TheTdcData = std::make_unique<TdcData>();
    TheGroupsData = std::make_unique<GroupsData>();
    TheIhData = std::make_unique<IhData>();
    TheEonData = std::make_unique<EonData>();
    TheLiData = std::make_unique<LiData>();
    ThePtynData = std::make_unique<PtynData>();
    TheTmcData = std::make_unique<TmcData>();
}

void ReleaseRecords() {
    // In creation order, as the shut-down releases them.
    TheAfAData.reset();
    TheAfBData.reset();
    ThePsnData.reset();
    ThePsnPageData.reset();
    TheRtData.reset();
    ThePinData.reset();
    TheTdc0Data.reset();
    TheTdcData.reset();
    TheGroupsData.reset();
    TheIhData.reset();
    TheEonData.reset();
    TheLiData.reset();
    ThePtynData.reset();
    TheTmcData.reset();
}
