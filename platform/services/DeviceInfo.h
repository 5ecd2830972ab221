#pragma once
// What the program may ask about the device it runs on. Values come from the OS
// where it has them and can be overridden (tests, desktop settings).
#include <functional>
#include <string>
#include <vector>

namespace services {

// How the device writes numbers for people (displays, a few analytics texts).
struct NumberFormat {
    std::string decimalSeparator = ".";

    // Shortest digits that read back to the value, with this decimal separator.
    std::string Format(float v) const;
    std::string Format(double v) const;
};

enum class NetworkReachability { NotReachable = 0, ReachableViaCarrierDataNetwork = 1, ReachableViaLocalAreaNetwork = 2 };

class DeviceInfo {
public:
    // System memory in MB: the override when set, else the OS figure.
    static int SystemMemoryMB();
    static void SetSystemMemoryMB(int mb);  // below 0: back to the OS figure

    static const std::string& ApplicationIdentifier();
    static void SetApplicationIdentifier(const std::string& id);
    static const std::string& ApplicationVersion();
    static void SetApplicationVersion(const std::string& version);

    static const std::string& DeviceName();
    static void SetDeviceName(const std::string& name);
    static const std::string& DeviceModel();
    static void SetDeviceModel(const std::string& model);

    // The desktop reports a local network unless told otherwise.
    static NetworkReachability Reachability();
    static void SetReachability(NetworkReachability r);

    // The device's number format: taken once from the environment's locale (LC_ALL,
    // LC_NUMERIC, LANG), a point when it names none or one that is not installed.
    static const NumberFormat& GetNumberFormat();
    static void SetNumberFormat(NumberFormat format);

    // Opens a URL in the browser, with the line "OpenURL: " + its scheme, host and
    // path (never the query). Every call is recorded; without an opener
    // (headless, tests) nothing else happens.
    static void OpenURL(const std::string& url);
    static void SetUrlOpener(std::function<void(const std::string&)> opener);
    static const std::vector<std::string>& OpenedUrls();

    // What OpenURL writes of a URL.
    static std::string UrlForLog(const std::string& url);

    // The advertising id, a frame later on the main thread. The desktop has none: an
    // empty id, tracking off and an error text.
    using AdvertisingIdCallback = std::function<void(const std::string& id, bool trackingEnabled, const std::string& error)>;
    static void RequestAdvertisingIdentifierAsync(AdvertisingIdCallback callback);

    // Back to the start-up state.
    static void Reset();
};

}  // namespace services
