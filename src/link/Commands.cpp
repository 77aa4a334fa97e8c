// Placeholder bodies: every command ends with an unmanaged error until the link lands.
#include "link/Commands.h"
#include "link/LinkState.h"

#pragma GCC diagnostic ignored "-Wunused-parameter"

void SendPi(int16_t Country, int16_t Coverage, int16_t ProgramNum) { LastError = -1; }
void ReadPi(int16_t& Country, int16_t& Coverage, int16_t& ProgramNum) { LastError = -1; }
void SendTp(bool Tp) { LastError = -1; }
void ReadTp(bool& Tp) { LastError = -1; }
void SendDi(int16_t Di) { LastError = -1; }
void ReadDi(int16_t& Di) { LastError = -1; }
void SendCt(const DateTime& DateValue, int16_t DayOfWeek, int16_t DatePsn, int16_t HourPsn, int16_t CtOffset) { LastError = -1; }
void ReadCt(DateTime& DateValue, int16_t& DayOfWeek, int16_t& DatePsn, int16_t& HourPsn, int16_t& CtOffset) { LastError = -1; }
void SendEcc(uint8_t Ecc) { LastError = -1; }
void ReadEcc(uint8_t& Ecc) { LastError = -1; }
void SendLic(uint8_t Lic) { LastError = -1; }
void ReadLic(uint8_t& Lic) { LastError = -1; }
void SendPty(int16_t Pty) { LastError = -1; }
void ReadPty(int16_t& Pty) { LastError = -1; }
void SendTa(bool Ta) { LastError = -1; }
void ReadTa(bool& Ta) { LastError = -1; }
void SendMs(bool Music) { LastError = -1; }
void ReadMs(bool& Music) { LastError = -1; }
void SendAddress(const std::string& Code, bool IsNew) { LastError = -1; }
void SendPsn(int16_t Index, int16_t RotationTime, const std::string& Data) { LastError = -1; }
void ReadPsn(int16_t Index, int16_t& RotationTime, std::string& Data) { LastError = -1; }
void SendPsnPage(uint8_t Page, int16_t Index, int16_t RotationTime, const std::string& Data) { LastError = -1; }
void ReadPsnPage(uint8_t Page, int16_t Index, int16_t& RotationTime, std::string& Data) { LastError = -1; }
void SendPsnPageActive(uint8_t Page) { LastError = -1; }
void ReadPsnPageActive(uint8_t& Page) { LastError = -1; }
void SendPsnPlan(int16_t Plan, const Bytes& Values) { LastError = -1; }
void ReadPsnPlan(int16_t Plan, Bytes& Values) { LastError = -1; }
void SendPin(int16_t Index, int16_t MonthDay, const DateTime& Time, int16_t ProgramType, bool Issued) { LastError = -1; }
void ReadPin(int16_t Index, int16_t& MonthDay, DateTime& Time, int16_t& ProgramType, bool& Issued) { LastError = -1; }
void SendAf(int16_t List, const Bytes& Codes) { LastError = -1; }
void ReadAf(int16_t List, Bytes& Codes) { LastError = -1; }
void SendPtyn(const std::string& Name, uint8_t Pty) { LastError = -1; }
void ReadPtyn(std::string& Name, uint8_t Pty) { LastError = -1; }
void SendRt(int16_t Index, int16_t RotationTime, const std::string& Data) { LastError = -1; }
void ReadRt(int16_t Index, int16_t& RotationTime, std::string& Data) { LastError = -1; }
void SendGroupEnable(int16_t Group, bool Active, int16_t Repetitions) { LastError = -1; }
void ReadGroupEnable(int16_t Group, bool& Active, int16_t& Repetitions) { LastError = -1; }
void SendTdc(int16_t Channel, const std::string& Data, bool Active) { LastError = -1; }
void ReadTdc(int16_t Channel, std::string& Data, bool& Active) { LastError = -1; }
void SendIh(int32_t Page, const std::string& Text, int16_t RotationTime) { LastError = -1; }
void ReadIh(int32_t Page, std::string& Text, int16_t& RotationTime) { LastError = -1; }
void SendEon(int16_t Index, const std::string& Data) { LastError = -1; }
void ReadEon(int16_t Index, std::string& Data) { LastError = -1; }
void SendEonTa(int16_t Index, bool Ta) { LastError = -1; }
void ReadEonTa(int16_t Index, bool& Ta) { LastError = -1; }
void SendLi(bool La, bool Egi, bool Il, int16_t Lsn) { LastError = -1; }
void ReadLi(bool& La, bool& Egi, bool& Il, int16_t& Lsn) { LastError = -1; }
void SendTmcSystem(const std::string& Data) { LastError = -1; }
void ReadTmcSystem(std::string& Data) { LastError = -1; }
void SendTmc(int16_t Index, const std::string& Data) { LastError = -1; }
void ReadTmc(int16_t Index, std::string& Data) { LastError = -1; }
void ReadRtNum(int16_t& Count) { LastError = -1; }
void ReadPinNum(int16_t& Count) { LastError = -1; }
void ReadAfNum(int16_t& Count) { LastError = -1; }
void ReadIhNum(int16_t& Count) { LastError = -1; }
void ReadPsnNum(int16_t& Count) { LastError = -1; }
void ReadEonNum(int16_t& Count) { LastError = -1; }
void ReadPsnPageNumber(int16_t& Count) { LastError = -1; }
void ReadPsnPlanNumber(int16_t& Count) { LastError = -1; }
void ReadTmcNum(int16_t& Count) { LastError = -1; }
