/*
 * Keeps the map from port numbers to lasting device names, read from the numbering file at each
 * ports() call and written back only when numbers were given or a problem was found. ports()
 * parses the file, dropping lines that contradict each other, and lays over it numbers given
 * earlier in the run that the file could not take. It then lists the devices, sets aside those not
 * ready, gives each new ready device the lowest free number, rewrites the file, reports any
 * problem and pairs each number with its device. pathOf builds on ports() and explains a missing
 * or shared device in its error. held_, unwritten_, sharedIds_, waiting_ and reported_ carry state
 * from one call to the next.
 */
#include "platform/PortNumbering.h"

#include <cctype>
#include <filesystem>
#include <set>
#include <system_error>

#include "platform/Platform.h"
#include "platform/SafeFiles.h"

namespace fs = std::filesystem;

namespace {

// A numbering file is a few lines; anything this large is not one.
constexpr std::size_t MaxFileSize = 256 * 1024;

// Heads each rewritten file; its lines start with ';', so Parse skips them when the file is read
// back.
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
    // At most five digits keeps n well inside int. For example "40000" parses to 40000, which is
    // above MaxNumber 32767 and gives 0; "007" gives 7.
    if (text.empty() || text.size() > 5) return 0;
    int n = 0;
    for (char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return 0;
        n = n * 10 + (c - '0');
    }
    return n <= PortNumbering::MaxNumber ? n : 0;
}

// The sound lines of a numbering file; `damage` describes the first fault ("" when none). A line
// repeated is kept once; only lines that contradict each other are damage.
std::map<int, std::string> Parse(const std::string& text, std::string& damage) {
    // A number and a name are each gathered under the other so contradictions show. "1=a" and
    // "2=a" give numbersOf[a] = {1, 2}, so both lines are dropped; "1=a" written twice is one set
    // entry and is kept.
    std::map<int, std::set<std::string>> namesOf;
    std::map<std::string, std::set<int>> numbersOf;
    // An editor may put a UTF-8 byte-order mark before the first line.
    std::size_t start = text.rfind("\xEF\xBB\xBF", 0) == 0 ? 3 : 0;
    // lineNo counts blank and comment lines too, so the damage text points at the line in the
    // file.
    for (int lineNo = 1; start < text.size(); ++lineNo) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string line = Trim(text.substr(start, end - start));
        start = end + 1;
        if (line.empty() || line[0] == ';' || line[0] == '#') continue;
        const std::size_t eq = line.find('=');
        // A line with no '=' or no usable number gets number 0 and counts as damage.
        const int number = eq == std::string::npos ? 0 : ParseNumber(Trim(line.substr(0, eq)));
        const std::string name = eq == std::string::npos ? "" : Trim(line.substr(eq + 1));
        if (number == 0 || name.empty()) {
            if (damage.empty()) damage = "line " + std::to_string(lineNo) + " is no \"number=device\" line";
            continue;
        }
        namesOf[number].insert(name);
        numbersOf[name].insert(number);
    }
    std::map<int, std::string> sound;
    for (const auto& [number, names] : namesOf) {
        const std::string& name = *names.begin();
        // Only the first fault found is described in damage, but every faulty number is left out
        // of the result.
        if (names.size() > 1) {
            if (damage.empty()) damage = "number " + std::to_string(number) + " is given to more than one device";
        } else if (numbersOf[name].size() > 1) {
            if (damage.empty()) damage = name + " has more than one number";
        } else {
            sound.emplace(number, name);
        }
    }
    return sound;
}

// Lines come out in ascending number order because the map is ordered.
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
    // With no Folders service there is no file, and the numbers live only in held_ for this run.
    return folders ? folders->dataFolder() + "/" + FileName : "";
}

std::map<int, std::string> PortNumbering::load(std::string& problem) {
    const std::string path = file();
    if (path.empty()) return held_;
    std::error_code ec;
    // symlink_status does not follow links, so only a truly absent name counts as a first start
    // with no problem.
    if (fs::symlink_status(path, ec).type() == fs::file_type::not_found) return {};  // first start
    std::string bytes, error;
    if (!safefiles::ReadRegularFile(path, MaxFileSize, bytes, error)) {
        problem = "The serial port numbering file " + path + " could not be read (" + error + ").";
        // On a failed read the numbers of the last call stand, and the problem later makes ports()
        // write the file again.
        return held_;
    }
    std::string damage;
    // A text that reaches the read limit counts as damaged; the lines that were read are still
    // parsed.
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
    // Numbers given in this run that the file could not take hold until the program ends; one
    // that the file gives its device by now is the file's.
    std::map<std::string, int> numberOf;
    for (const auto& [number, name] : numbers) numberOf[name] = number;
    // An entry is dropped once the file gives its device a number. For example, if a failed write
    // left 3=devX and the operator then adds 5=devX, the 3 entry is erased; otherwise 3=devX is
    // put back over the file's numbers.
    for (auto it = unwritten_.begin(); it != unwritten_.end();) {
        if (numberOf.count(it->second)) {
            it = unwritten_.erase(it);
            continue;
        }
        numbers[it->first] = it->second;
        ++it;
    }
    // Rebuilt after the merge so that names from unwritten_ count as already numbered.
    numberOf.clear();
    for (const auto& [number, name] : numbers) numberOf[name] = number;

    std::vector<SerialDevice> devices;
    waiting_.clear();
    for (SerialDevice& device : lister_ ? lister_() : std::vector<SerialDevice>{}) {
        // A device that is not ready gets no number; it is kept only so pathOf can name it.
        if (!device.ready) {
            waiting_.push_back(std::move(device));
            continue;
        }
        // An adapter whose by-id name is not its lasting name shares it with another adapter: it
        // stays known by its socket for the rest of the run, also while the other one is away.
        if (!device.idName.empty() && device.name != device.idName) sharedIds_.insert(device.idName);
        if (device.name == device.idName && sharedIds_.count(device.idName) && !device.socketName.empty())
            device.name = device.socketName;
        devices.push_back(std::move(device));
    }

    std::map<int, std::string> given;
    // free only moves up while numbers only grows. With numbers {1, 2, 4}, the first new device
    // gets 3 and the next gets 5; past MaxNumber the remaining new devices get none.
    int free = 1;
    for (const SerialDevice& device : devices) {
        if (numberOf.count(device.name)) continue;
        while (free <= MaxNumber && numbers.count(free)) ++free;
        if (free > MaxNumber) break;
        numbers[free] = device.name;
        numberOf[device.name] = free;
        given[free] = device.name;
    }

    const std::string path = file();
    // A call that gives no number and finds no problem leaves the file untouched.
    if (!path.empty() && (!given.empty() || !problem.empty())) {
        std::error_code ec;
        // A failure to make the folder is left to the write, which reports its own error.
        fs::create_directories(fs::path(path).parent_path(), ec);
        std::string error;
        if (safefiles::ReplaceRegularFile(path, Serialize(numbers), error)) {
            unwritten_.clear();
        } else {
            // The new numbers wait in unwritten_ and are merged again at the next call.
            unwritten_.insert(given.begin(), given.end());
            if (!problem.empty()) problem += ' ';
            problem += "The serial port numbering file " + path + " could not be written (" + error +
                       "): the port numbers hold only until the program ends.";
        }
        if (!problem.empty()) problem += " Check the ports in the setup window.";
    }
    // Kept so that calls with no readable file still see this call's numbers.
    held_ = numbers;
    if (!problem.empty()) report(problem);

    // Pointers into devices stay valid because that vector is not changed after this point.
    std::map<std::string, const SerialDevice*> known;
    std::multimap<std::string, const SerialDevice*> sharing;  // by the by-id name they share
    for (const SerialDevice& device : devices) {
        known.emplace(device.name, &device);
        if (!device.idName.empty() && device.idName != device.name) sharing.emplace(device.idName, &device);
    }
    std::vector<Port> result;
    result.reserve(numbers.size());
    for (const auto& [number, name] : numbers) {
        Port port;
        port.number = number;
        port.name = name;
        if (const auto it = known.find(name); it != known.end()) {
            port.present = true;
            port.device = *it->second;
        } else {
            // The adapters of a shared by-id name are listed only when no device carries that name
            // itself.
            for (auto [at, end] = sharing.equal_range(name); at != end; ++at) port.sharedBy.push_back(*at->second);
        }
        result.push_back(std::move(port));
    }
    return result;
}

std::string PortNumbering::pathOf(int number, std::string& error) {
    // Calls ports(), so asking for a path can give new numbers and rewrite the file.
    const std::vector<Port> all = ports();
    std::string present;
    const Port* wanted = nullptr;
    std::map<std::string, int> numberOf;
    for (const Port& port : all) {
        if (port.number == number) wanted = &port;
        if (port.present) {
            present += (present.empty() ? "" : ", ") + std::to_string(port.number) + " = " + DevicePathWords(port.device);
            numberOf[port.name] = port.number;
        }
    }
    if (wanted && wanted->present) return wanted->device.path;
    std::string waiting;
    for (const SerialDevice& device : waiting_) waiting += (waiting.empty() ? "" : ", ") + DevicePathWords(device);
    const std::string n = std::to_string(number);
    if (wanted && !wanted->sharedBy.empty()) {
        std::string adapters;
        for (const SerialDevice& device : wanted->sharedBy) {
            const auto held = numberOf.find(device.name);
            // Each adapter is shown with its own number when it has one, so the operator can
            // choose it.
            adapters += (adapters.empty() ? "" : ", ") +
                        (held == numberOf.end() ? "" : std::to_string(held->second) + " = ") + DevicePathWords(device) +
                        " in " + device.name;
        }
        error = "Serial port number " + n + " stands for " + wanted->name +
                ", a name that several adapters share (they carry the same serial number), so it could be any of "
                "them and none was opened (connected: " + adapters + "). Each is known by the socket it is "
                "plugged into: choose the number of the one you mean in the setup window";
        const std::string path = file();
        error += path.empty() ? "." : ", or give it number " + n + " in " + path + " by putting its socket name on "
                                      "the line " + n + "= and removing its own line.";
        return "";
    }
    // Distinguishes a number held by an absent device from a number that the file does not give at
    // all.
    if (wanted)
        error = "Serial port number " + n + " stands for " + wanted->name + ", which is not connected";
    else
        error = "There is no serial port number " + n + " on this computer";
    if (!present.empty())
        error += " (serial devices: " + present +
                 (waiting.empty() ? "" : "; being set up by the system, not ready yet: " + waiting) + ").";
    else if (!waiting.empty())
        error += ": no serial device is ready yet (being set up by the system: " + waiting +
                 "): try again in a moment.";
    else
        error += ": no serial device was found.";
    return "";
}

void PortNumbering::report(const std::string& problem) {
    // Each distinct text is shown once per object; with no Dialogs service it is only recorded.
    if (!reported_.insert(problem).second) return;
    if (Dialogs* dialogs = ThePlatform().dialogs) dialogs->messageBox(problem, "Serial Management", MessageIcon::Critical);
}
