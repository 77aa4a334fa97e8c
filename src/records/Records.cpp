#include "records/Records.h"

#include "records/AfAData.h"
#include "records/AfBData.h"
#include "records/PinData.h"
#include "records/RtData.h"

void CreateRecords() {
    TheAfAData = std::make_unique<AfAData>();
    TheAfBData = std::make_unique<AfBData>();
    TheRtData = std::make_unique<RtData>();
    ThePinData = std::make_unique<PinData>();
}

void ReleaseRecords() {
    ThePinData.reset();
    TheRtData.reset();
    TheAfBData.reset();
    TheAfAData.reset();
}
