#include "platform/Profile.h"

// Placeholder until the INI reader and writer land.
namespace profile {
std::string Read(const std::string&, const std::string&, const std::string&, const std::string& d) { return d; }
bool Write(const std::string&, const std::string&, const std::string&, const std::string&) { return false; }
Batch::Batch() {}
Batch::~Batch() {}
bool Batch::Commit() { return true; }
void ClearCache() {}
}  // namespace profile
