#include "platform/qt/QtSerialPort.h"

#include <fcntl.h>
#include <grp.h>
#include <termios.h>
#include <unistd.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>

#include <QSerialPortInfo>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

double MonotonicSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

std::string Trimmed(const std::string& s) {
    const auto b = s.find_first_not_of(" \t");
    if (b == std::string::npos) return "";
    const auto e = s.find_last_not_of(" \t");
    return s.substr(b, e - b + 1);
}

// Closing a serial device with "hang up on close" set drops DTR, which ends a dialled modem
// call; the link reopens the port while a call is up (the setup window closing). The flag is
// cleared before QSerialPort opens the device, so that the settings it restores on close keep
// it cleared too. A modem call is ended with "+++" and "ATH0" instead.
void KeepLineUpOnClose(const std::string& device) {
    const int fd = ::open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return;  // QSerialPort's own open reports why
    termios t{};
    if (::tcgetattr(fd, &t) == 0 && (t.c_cflag & HUPCL)) {
        t.c_cflag &= ~tcflag_t(HUPCL);
        ::tcsetattr(fd, TCSANOW, &t);
    }
    ::close(fd);
}

}  // namespace

std::string PermissionDeniedText(const std::string& device) {
    std::string text = "Permission denied: " + device + " may not be opened by this user.";
    struct stat st {};
    if (::stat(device.c_str(), &st) != 0) return text;
    // Joining the device's group helps only when the group may read and write it.
    const group* g = ::getgrgid(st.st_gid);
    if (g && (st.st_mode & (S_IRGRP | S_IWGRP)) == (S_IRGRP | S_IWGRP)) {
        const std::string name = g->gr_name;
        text += " Members of the group \"" + name + "\" may use it: add the user to that group (sudo usermod -aG " +
                name + " $USER) and log in again.";
    } else {
        text += " No group is given access to it: the administrator must grant this user access to the device.";
    }
    return text;
}

bool QtSerialPort::takeLock(const std::string& device) {
    for (const std::string& folder : lockFolders_) {
        const SerialLock lock = ReadSerialLock(device, folder, probe_);
        if (lock.state == SerialLock::State::Held)
            return fail(device + ": the serial port is in use by another program (process " + std::to_string(lock.pid) +
                        ").");
        // Left as it is, a stale lock would stop the port library too, which takes a lock it
        // cannot read for a live one.
        if (lock.state == SerialLock::State::Stale && ::unlink(lock.file.c_str()) != 0 && errno != ENOENT)
            return fail(StaleLockText(device, lock, std::strerror(errno)));
    }
    return true;
}

QtSerialPort::QtSerialPort()
    : // Where serial programs keep their lock files (those Qt itself looks in).
      lockFolders_{"/var/lock", "/run/lock", "/etc/locks", "/var/spool/locks", "/var/spool/uucp", "/var/lock/lockdev",
                   "/tmp", "/var/tmp"} {
    QObject::connect(&port_, &QSerialPort::readyRead, &port_, [this] {
        if (threshold_ > 0 && onReceive) onReceive();
    });
    QObject::connect(&port_, &QSerialPort::errorOccurred, &port_,
                     [this](QSerialPort::SerialPortError e) { onError(e); });
}

QtSerialPort::~QtSerialPort() {
    onReceive = nullptr;
    // The port goes with the program: drop DTR as a closing line does, so a modem left dialled
    // hangs up instead of holding the call (reopening keeps DTR up; only the end drops it).
    if (port_.isOpen()) {
        port_.setDataTerminalReady(false);
        port_.close();
    }
}

void QtSerialPort::setPortNumber(int port) {
    portNumber_ = port;
    path_.clear();
}

void QtSerialPort::setDevicePath(const std::string& path) { path_ = path; }

std::vector<NumberedPort> QtSerialPort::numberedPorts() {
    const std::vector<PortNumbering::Port> ports = numbering_.ports();
    std::vector<NumberedPort> list;
    for (const PortNumbering::Port& port : ports) {
        const std::string words = port.present ? DeviceWords(port.device) : port.name.substr(port.name.rfind('/') + 1);
        std::string state;
        for (std::size_t i = 0; i < port.sharedBy.size(); ++i) {
            const auto held = std::find_if(ports.begin(), ports.end(), [&](const PortNumbering::Port& p) {
                return p.present && p.name == port.sharedBy[i].name;
            });
            const std::string one =
                held == ports.end() ? DeviceWords(port.sharedBy[i]) : "COM " + std::to_string(held->number);
            state += (i == 0 ? "shared by " : i + 1 == port.sharedBy.size() ? " and " : ", ") + one;
        }
        list.push_back({port.number, words, port.present, state});
    }
    return list;
}

bool QtSerialPort::fail(const std::string& text) {
    error_ = text;
    return false;
}

bool QtSerialPort::open() {
    if (port_.isOpen()) return fail("The serial port is already open.");
    std::string device = path_;
    if (device.empty()) {
        std::string absent;
        device = numbering_.pathOf(portNumber_, absent);
        if (device.empty()) return fail(absent);
    }
    // Another program's lock is honoured whatever its form, before the device is touched at all.
    if (!takeLock(device)) return false;
    KeepLineUpOnClose(device);
    port_.setPortName(QString::fromStdString(device));
    if (!port_.open(QIODevice::ReadWrite)) {
        const std::string reason = port_.errorString().toStdString();
        if (port_.error() == QSerialPort::PermissionError) {
            // Qt reports a port held (locked) by another program as a permission error too;
            // when this user may open the device, it is in use, not forbidden.
            if (::access(device.c_str(), R_OK | W_OK) == 0)
                return fail(device + ": the serial port is in use by another program.");
            if (reason.find("ermission") != std::string::npos) return fail(PermissionDeniedText(device));
        }
        return fail(device + ": " + reason);
    }
    opened_ = device;
    error_.clear();
    lineFreeAt_ = 0;
    return true;
}

void QtSerialPort::close() {
    if (port_.isOpen()) port_.close();
}

bool QtSerialPort::isOpen() const { return port_.isOpen(); }

bool QtSerialPort::isPseudoTerminal() const {
    std::unique_ptr<char, decltype(&std::free)> real(::realpath(opened_.c_str(), nullptr), &std::free);
    const std::string path = real ? std::string(real.get()) : opened_;
    return path.rfind("/dev/pts/", 0) == 0 || path.rfind("/dev/pty", 0) == 0 ||
           (path.size() == 10 && path.rfind("/dev/tty", 0) == 0 && path[8] >= 'p' && path[8] <= 'z');
}

bool QtSerialPort::applySettings(const std::string& settings) {
    if (!port_.isOpen()) return fail("The serial port is not open.");
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const auto comma = settings.find(',', start);
        parts.push_back(Trimmed(settings.substr(start, comma == std::string::npos ? std::string::npos : comma - start)));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    const std::string invalid = "Invalid serial settings \"" + settings + "\"";
    if (parts.size() != 4) return fail(invalid);
    char* end = nullptr;
    const long speed = std::strtol(parts[0].c_str(), &end, 10);
    if (parts[0].empty() || *end || speed <= 0) return fail(invalid);
    QSerialPort::Parity parity;
    switch (parts[1].size() == 1 ? std::toupper(static_cast<unsigned char>(parts[1][0])) : 0) {
        case 'N': parity = QSerialPort::NoParity; break;
        case 'E': parity = QSerialPort::EvenParity; break;
        case 'O': parity = QSerialPort::OddParity; break;
        case 'M': parity = QSerialPort::MarkParity; break;
        case 'S': parity = QSerialPort::SpaceParity; break;
        default: return fail(invalid);
    }
    QSerialPort::DataBits dataBits;
    if (parts[2] == "5") dataBits = QSerialPort::Data5;
    else if (parts[2] == "6") dataBits = QSerialPort::Data6;
    else if (parts[2] == "7") dataBits = QSerialPort::Data7;
    else if (parts[2] == "8") dataBits = QSerialPort::Data8;
    else return fail(invalid);
    QSerialPort::StopBits stopBits;
    if (parts[3] == "1") stopBits = QSerialPort::OneStop;
    else if (parts[3] == "1.5") stopBits = QSerialPort::OneAndHalfStop;
    else if (parts[3] == "2") stopBits = QSerialPort::TwoStop;
    else return fail(invalid);

    auto refused = [&] { return fail(invalid + ": " + port_.errorString().toStdString()); };
    if (!port_.setBaudRate(qint32(speed))) return refused();
    if (!port_.setDataBits(dataBits)) return refused();
    // A pseudo-terminal has no line to frame: it may refuse a parity or stop bits.
    const bool pty = isPseudoTerminal();
    if (!port_.setParity(parity) && !pty) return refused();
    if (!port_.setStopBits(stopBits) && !pty) return refused();
    if (!port_.setFlowControl(QSerialPort::NoFlowControl) && !pty) return refused();
    port_.clearError();
    // Start bit, data bits, parity bit, stop bits.
    const double stop = stopBits == QSerialPort::TwoStop ? 2 : stopBits == QSerialPort::OneAndHalfStop ? 1.5 : 1;
    byteSeconds_ = (1 + int(dataBits) + (parity == QSerialPort::NoParity ? 0 : 1) + stop) / double(speed);
    return true;
}

bool QtSerialPort::setRts(bool on) {
    if (!port_.isOpen()) return fail("The serial port is not open.");
    // RTS is asked for, not required: pseudo-terminals and some adapters have no RTS line.
    if (!port_.setRequestToSend(on)) port_.clearError();
    return true;
}

bool QtSerialPort::clearInput() {
    if (!port_.isOpen()) return fail("The serial port is not open.");
    // Input only: unsent output (a Satellite burst) must still go out.
    if (!port_.clear(QSerialPort::Input)) {
        port_.clearError();
        return false;
    }
    return true;
}

Bytes QtSerialPort::readAll() {
    if (!port_.isOpen()) return {};
    const QByteArray data = port_.readAll();
    return Bytes(data.begin(), data.end());
}

bool QtSerialPort::write(const Bytes& data) {
    if (!port_.isOpen()) return fail("The serial port is not open.");
    const qint64 n = port_.write(reinterpret_cast<const char*>(data.data()), qint64(data.size()));
    if (n > 0) lineFreeAt_ = std::max(lineFreeAt_, MonotonicSeconds()) + double(n) * byteSeconds_;
    if (n != qint64(data.size())) return fail(port_.errorString().toStdString());
    // Hand the bytes to the driver now rather than on the next event-loop turn.
    port_.flush();
    return port_.isOpen();
}

double QtSerialPort::outputSeconds() {
    if (!port_.isOpen()) return 0;
    long held = long(port_.bytesToWrite());
    int driver = 0;
    if (::ioctl(int(port_.handle()), TIOCOUTQ, &driver) == 0 && driver > 0) held += driver;
    const double paced = lineFreeAt_ - MonotonicSeconds();
    return std::max({0.0, paced, double(held) * byteSeconds_});
}

bool QtSerialPort::deviceGone() {
    if (!port_.isOpen()) return false;
    pollfd p{int(port_.handle()), POLLIN | POLLOUT, 0};
    if (::poll(&p, 1, 0) < 0) return true;
    return (p.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
}

void QtSerialPort::onError(QSerialPort::SerialPortError error) {
    // A device that went away shows as a resource, read or write error on a line that has hung
    // up (or whose device node is gone); left open, it would raise them again on every
    // event-loop turn. A full output buffer is a resource error too ("resource temporarily
    // unavailable", e.g. a Satellite burst faster than the line): the rest goes out when the
    // line drains, so the port stays open.
    if (error != QSerialPort::ResourceError && error != QSerialPort::ReadError && error != QSerialPort::WriteError)
        return;
    struct stat st {};
    const bool gone = deviceGone() || (!opened_.empty() && ::stat(opened_.c_str(), &st) != 0);
    if (!gone) return;
    error_ = "The serial device " + opened_ + " is no longer available";
    if (port_.isOpen()) port_.close();
}
