/*
 * Answers questions about the device from one shared state in which overrides take priority over
 * what the OS reports. Name, model and number format are looked up on first use and then kept,
 * while the memory figure is cached apart from that state. Opening a URL logs a shortened form,
 * records the full one and hands it to an opener if one is set. Reset replaces the state, which
 * drops overrides, the opener and the recorded URLs together.
 */
#include "platform/services/DeviceInfo.h"

#include "platform/engine/Engine.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <fstream>
#include <locale>
#include <optional>
#include <sstream>

#include "platform/engine/Log.h"
#include "platform/engine/Numbers.h"

namespace services {

namespace {
struct State {
    // Minus one means no override. Zero is a real override and is reported as 0 MB.
    int memoryOverrideMB = -1;
    std::string appId = "com.zorvan.curbside";
    std::string appVersion = "1.0.0";
    std::string deviceName;
    std::string deviceModel;
    NetworkReachability reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
    std::optional<NumberFormat> numberFormat;
    std::function<void(const std::string&)> opener;
    std::vector<std::string> opened;
};

State& S() {
    static State s;
    return s;
}

int OsMemoryMB() {
    // MemTotal is what the phone engine reports too: the memory the OS sees.
    std::ifstream in("/proc/meminfo");
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("MemTotal:", 0) == 0) {
            // Skips the nine characters of "MemTotal:" and reads the kB count, ignoring the unit
            // after it. Division rounds down: 8000000 kB gives 7812 MB.
            std::istringstream ss(line.substr(9));
            long long kb = 0;
            if (ss >> kb && kb > 0) return static_cast<int>(kb / 1024);
        }
    }
    long pages = sysconf(_SC_PHYS_PAGES);
    long pageSize = sysconf(_SC_PAGE_SIZE);
    // Widened before multiplying, because the byte count can exceed a 32-bit long. If both sources
    // fail, the function returns 0 for unknown.
    if (pages > 0 && pageSize > 0) return static_cast<int>(static_cast<long long>(pages) * pageSize / (1024 * 1024));
    return 0;
}

std::string OsModel() {
    utsname u{};
    if (uname(&u) != 0) return "Linux";
    return std::string(u.sysname) + " " + u.machine;
}

NumberFormat EnvironmentNumberFormat() {
    NumberFormat f;
    try {
        // "" is the environment's locale; a name that is not installed throws.
        const std::locale env("");
        const char point = std::use_facet<std::numpunct<char>>(env).decimal_point();
        if (point != '\0') f.decimalSeparator = std::string(1, point);
    } catch (const std::exception&) {
    }
    return f;
}

// Swaps only the first point and adds no digit grouping: with a comma, "1234.5" becomes "1234,5",
// and "12" stays as it is.
std::string WithSeparator(std::string text, const std::string& separator) {
    if (separator == ".") return text;
    const size_t dot = text.find('.');
    if (dot != std::string::npos) text.replace(dot, 1, separator);
    return text;
}

std::string OsName() {
    char buf[256] = {};
    // The buffer starts zeroed and its last byte is held back, so even a cut-off host name ends in
    // a zero.
    if (gethostname(buf, sizeof buf - 1) != 0 || !buf[0]) return "Desktop";
    return buf;
}
}  // namespace

int DeviceInfo::SystemMemoryMB() {
    if (S().memoryOverrideMB >= 0) return S().memoryOverrideMB;
    // Read once per process and outside the shared state, so Reset does not cause a new read.
    static const int os = OsMemoryMB();
    return os;
}
void DeviceInfo::SetSystemMemoryMB(int mb) { S().memoryOverrideMB = mb < 0 ? -1 : mb; }

const std::string& DeviceInfo::ApplicationIdentifier() { return S().appId; }
void DeviceInfo::SetApplicationIdentifier(const std::string& id) { S().appId = id; }
const std::string& DeviceInfo::ApplicationVersion() { return S().appVersion; }
void DeviceInfo::SetApplicationVersion(const std::string& version) { S().appVersion = version; }

const std::string& DeviceInfo::DeviceName() {
    // Empty means not looked up yet, so setting an empty name brings back the OS value on the next
    // call. The model works the same way.
    if (S().deviceName.empty()) S().deviceName = OsName();
    return S().deviceName;
}
void DeviceInfo::SetDeviceName(const std::string& name) { S().deviceName = name; }
const std::string& DeviceInfo::DeviceModel() {
    if (S().deviceModel.empty()) S().deviceModel = OsModel();
    return S().deviceModel;
}
void DeviceInfo::SetDeviceModel(const std::string& model) { S().deviceModel = model; }

NetworkReachability DeviceInfo::Reachability() { return S().reachability; }
void DeviceInfo::SetReachability(NetworkReachability r) { S().reachability = r; }

std::string NumberFormat::Format(float v) const {
    return WithSeparator(engine::numbers::FloatToString(v), decimalSeparator);
}
std::string NumberFormat::Format(double v) const {
    return WithSeparator(engine::numbers::FloatToString(v), decimalSeparator);
}

const NumberFormat& DeviceInfo::GetNumberFormat() {
    // Later locale changes go unnoticed until Reset clears the kept format.
    if (!S().numberFormat) S().numberFormat = EnvironmentNumberFormat();
    return *S().numberFormat;
}
void DeviceInfo::SetNumberFormat(NumberFormat format) { S().numberFormat = std::move(format); }

// Scheme, host and path only: the query and fragment may carry the player's ids,
// and user info a password.
std::string DeviceInfo::UrlForLog(const std::string& url) {
    std::string out = url.substr(0, url.find_first_of("?#"));
    const size_t scheme = out.find("://");
    const size_t hostStart = scheme == std::string::npos ? 0 : scheme + 3;
    const size_t hostEnd = out.find('/', hostStart);
    // The search runs backwards from the end of the host, so an "@" in the path is left alone. For
    // "user:pw@host/a?id=7" the query is already gone, the slash is at 12 and the "@" at 7, so
    // eight characters are erased and "host/a" remains.
    const size_t at = out.rfind('@', hostEnd == std::string::npos ? std::string::npos : hostEnd);
    if (at != std::string::npos && at >= hostStart) out.erase(hostStart, at + 1 - hostStart);
    // Control characters would break up the log line. The unsigned cast matters where char is
    // signed, since UTF-8 bytes above 0x7f would be negative and be replaced too.
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    return out;
}

void DeviceInfo::OpenURL(const std::string& url) {
    engine::Debug::Log("OpenURL: " + UrlForLog(url));
    // The record and the opener get the full URL, query included; only the log line is shortened.
    // Recording comes first, so the opener already finds the URL in OpenedUrls().
    S().opened.push_back(url);
    if (S().opener) S().opener(url);
}
void DeviceInfo::SetUrlOpener(std::function<void(const std::string&)> opener) { S().opener = std::move(opener); }
const std::vector<std::string>& DeviceInfo::OpenedUrls() { return S().opened; }

void DeviceInfo::Reset() { S() = State{}; }

void DeviceInfo::RequestAdvertisingIdentifierAsync(AdvertisingIdCallback callback) {
    // Calling an empty std::function throws, so nothing is posted for one. The posted answer does
    // not depend on the shared state, so Reset does not cancel it.
    if (!callback) return;
    engine::Engine::Get().Post([callback] { callback("", false, "advertising id not available on this device"); });
}

}  // namespace services
