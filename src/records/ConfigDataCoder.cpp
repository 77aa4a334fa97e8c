#include "records/ConfigData.h"

void ConfigData::GetPiRds() {}
void ConfigData::SetPiRds() {}
void ConfigData::GetEccRds() {}
void ConfigData::SetEccRds() {}
void ConfigData::GetLicRds() {}
void ConfigData::SetLicRds() {}
void ConfigData::GetTpRds() {}
void ConfigData::SetTpRds() {}
void ConfigData::GetDiRds() {}
void ConfigData::SetDiRds() {}
void ConfigData::GetCtRds() {}
void ConfigData::SetCtRds() {}
