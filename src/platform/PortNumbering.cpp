#include "platform/PortNumbering.h"

#include <cctype>
#include <filesystem>
#include <system_error>

#include "platform/Platform.h"
#include "platform/SafeFiles.h"

namespace fs = std::filesystem;

namespace {

// A numbering file is a few lines; anything this large is not one.
constexpr std::size_t MaxFileSize = 256 * 1024;

constexpr const char* FileHeader =
    "; Serial port numbers: each line gives a port number (SerialPort= in a configuration file,\n"
    "; \"COM n\" in the setup window) and the serial device it stands for. A number stays with its\n"
    "; device; a device seen for the first time gets the lowest free number. Remove a line to free\n"
    "; its number.\n";

std::string Trim(const std::string& s) {
    std::size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    return s.substr(b, e - b);
}

// A port number of 1 to MaxNumber written in decimal digits; 0 otherwise.
int ParseNumber(const std::string& text) {
    if (text.empty() || text.size() > 5) return 0;
    int n = 0;
    for (char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return 0;
        n = n * 10 + (c - '0');
    }
    return n <= PortNumbering::MaxNumber ? n : 0;
}

// The sound lines of a numbering file; `damage` describes the first fault ("" when none).
std::map<int, std::string> Parse(const std::string& text, std::string& damage) {
    std::multimap<int, std::string> lines;
    std::map<std::string, int> namesSeen;
    std::size_t start = 0;
    for (int lineNo = 1; start < text.size(); ++lineNo) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string line = Trim(text.substr(start, end - start));
        start = end + 1;
        if (line.empty() || line[0] == ';' || line[0] == '#') continue;
        const std::size_t eq = line.find('=');
        const int number = eq == std::string::npos ? 0 : ParseNumber(Trim(line.substr(0, eq)));
        const std::string name = eq == std::string::npos ? "" : Trim(line.substr(eq + 1));
        if (number == 0 || name.empty()) {
            if (damage.empty()) damage = "line " + std::to_string(lineNo) + " is no \"number=device\" line";
            continue;
        }
        lines.emplace(number, name);
        ++namesSeen[name];
    }
    std::map<int, std::string> sound;
    for (const auto& [number, name] : lines) {
        if (lines.count(number) > 1) {
            if (damage.empty()) damage = "number " + std::to_string(number) + " is given to more than one device";
        } else if (namesSeen[name] > 1) {
            if (damage.empty()) damage = name + " has more than one number";
        } else {
            sound.emplace(number, name);
        }
    }
    return sound;
}

std::string Serialize(const std::map<int, std::string>& numbers) {
    std::string text = FileHeader;
    for (const auto& [number, name] : numbers) text += std::to_string(number) + "=" + name + "\n";
    return text;
}

}  // namespace

PortNumbering::PortNumbering() : PortNumbering([] { return ListSerialDevices(); }, "") {}

PortNumbering::PortNumbering(Lister lister, std::string file) : lister_(std::move(lister)), file_(std::move(file)) {}

std::string PortNumbering::file() const {
    if (!file_.empty()) return file_;
    const Folders* folders = ThePlatform().folders;
    return folders ? folders->dataFolder() + "/" + FileName : "";
}

std::map<int, std::string> PortNumbering::load(std::string& problem) {
    const std::string path = file();
    if (path.empty()) return held_;
    std::error_code ec;
    if (fs::symlink_status(path, ec).type() == fs::file_type::not_found)
        return unsaved_ ? held_ : std::map<int, std::string>{};  // first start, or a file that could not be written
    std::string bytes, error;
    if (!safefiles::ReadRegularFile(path, MaxFileSize, bytes, error)) {
        problem = "The serial port numbering file " + path + " could not be read (" + error + ").";
        return held_;
    }
    std::string damage;
    if (bytes.size() >= MaxFileSize) damage = "it is too large to be one";
    std::map<int, std::string> numbers = Parse(bytes, damage);
    if (!damage.empty())
        problem = "The serial port numbering file " + path + " is damaged (" + damage +
                  "). Its sound lines were kept and the other devices were numbered again.";
    return numbers;
}

std::vector<PortNumbering::Port> PortNumbering::ports() {
    std::string problem;
    std::map<int, std::string> numbers = load(problem);
    const std::vector<SerialDevice> devices = lister_ ? lister_() : std::vector<SerialDevice>{};

    std::map<std::string, int> numberOf;
    for (const auto& [number, name] : numbers) numberOf[name] = number;
    bool changed = false;
    int free = 1;
    for (const SerialDevice& device : devices) {
        if (numberOf.count(device.name)) continue;
        while (free <= MaxNumber && numbers.count(free)) ++free;
        if (free > MaxNumber) break;
        numbers[free] = device.name;
        numberOf[device.name] = free;
        changed = true;
    }

    const std::string path = file();
    if (!path.empty() && (changed || !problem.empty())) {
        std::error_code ec;
        fs::create_directories(fs::path(path).parent_path(), ec);
        std::string error;
        unsaved_ = !safefiles::ReplaceRegularFile(path, Serialize(numbers), error);
        if (unsaved_) {
            if (!problem.empty()) problem += ' ';
            problem += "The serial port numbering file " + path + " could not be written (" + error +
                       "): the port numbers hold only until the program ends.";
        }
        if (!problem.empty()) problem += " Check the ports in the setup window.";
    }
    held_ = numbers;
    if (!problem.empty()) report(problem);

    std::vector<Port> result;
    for (const auto& [number, name] : numbers) {
        Port port;
        port.number = number;
        port.name = name;
        for (const SerialDevice& device : devices)
            if (device.name == name) {
                port.present = true;
                port.device = device;
            }
        result.push_back(std::move(port));
    }
    return result;
}

std::string PortNumbering::pathOf(int number, std::string& error) {
    const std::vector<Port> all = ports();
    std::string present;
    const Port* wanted = nullptr;
    for (const Port& port : all) {
        if (port.number == number) wanted = &port;
        if (port.present)
            present += (present.empty() ? "" : ", ") + std::to_string(port.number) + " = " + DevicePathWords(port.device);
    }
    if (wanted && wanted->present) return wanted->device.path;
    const std::string n = std::to_string(number);
    if (wanted)
        error = "Serial port number " + n + " stands for " + wanted->name + ", which is not connected";
    else
        error = "There is no serial port number " + n + " on this computer";
    error += present.empty() ? ": no serial device was found." : " (serial devices: " + present + ").";
    return "";
}

void PortNumbering::report(const std::string& problem) {
    if (!reported_.insert(problem).second) return;
    if (Dialogs* dialogs = ThePlatform().dialogs) dialogs->messageBox(problem, "Serial Management", MessageIcon::Critical);
}
