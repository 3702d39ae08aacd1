// device-simulator: answers the discovery query as the devices of a network
// would, or floods a receiver with junk. It runs only inside the network lab.

#include "tools/device_simulator/Flooder.h"
#include "tools/device_simulator/InterfaceAddresses.h"
#include "tools/device_simulator/LabGuard.h"
#include "tools/device_simulator/Responder.h"
#include "tools/device_simulator/SimulatedDevice.h"

#include <getopt.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace kavex::simulator;

// Printed on --help and after every option error.
constexpr const char* usageText =
    "usage: device-simulator [DEVICES] [--interface IF] [--log FILE] [--ready FILE] [--duration SECONDS]\n"
    "       device-simulator --flood N --target ADDRESS [--seed N]\n"
    "DEVICES, answered in this order:\n"
    "  --device addr=A[,product=P][,model=N][,ssid=S][,mask=M][,printer=NAME][,answer=KIND]\n"
    "      KIND: normal, wrong-service, wrong-type, wrong-command, short, oversized; \\, is a comma\n"
    "  --devices-file FILE   one --device description a line, # starts a comment\n"
    "  --count N             N generated devices (192.0.2.2 upwards)\n"
    "--pace MICROSECONDS spaces the answers to one query (default 0: one burst)\n"
    "--log FILE records each datagram received: query|other from=A:PORT to=DEST size=N\n"
    "--ready FILE is written once the devices answer. SIGTERM or --duration ends the run.\n"
    "Runs only inside the network lab (tools/netlab/netlab.sh exec-lan).\n";

// Filled by parseOptions; devices keep the order in which their options appear, and this is also
// the order of the answers.
struct Options {
    std::vector<SimulatedDevice> devices;
    std::string interface;
    std::string logPath;
    std::string readyPath;
    std::optional<long> durationSeconds;
    long paceMicroseconds = 0;
    std::optional<long> floodCount;
    std::string floodTarget;
    unsigned seed = 1;
};

// Reads base 10 only and rejects empty text, trailing characters such as 12x and negative numbers,
// so every option value is zero or more.
long parseNumber(const char* text, const char* option)
{
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || value < 0)
        throw std::invalid_argument(std::string(option) + " needs a number, not '" + text + "'");
    return value;
}

Options parseOptions(int argc, char** argv)
{
    enum { Device = 1, DevicesFile, Count, Interface, Log, Ready, Duration, Pace, Flood, Target, Seed, Help };
    static const option longOptions[] = {
        {"device", required_argument, nullptr, Device},  {"devices-file", required_argument, nullptr, DevicesFile},
        {"count", required_argument, nullptr, Count},    {"interface", required_argument, nullptr, Interface},
        {"log", required_argument, nullptr, Log},        {"ready", required_argument, nullptr, Ready},
        {"duration", required_argument, nullptr, Duration}, {"pace", required_argument, nullptr, Pace},
        {"flood", required_argument, nullptr, Flood},
        {"target", required_argument, nullptr, Target},  {"seed", required_argument, nullptr, Seed},
        {"help", no_argument, nullptr, Help},            {nullptr, 0, nullptr, 0},
    };
    Options options;
    int choice = 0;
    // With an empty short-option string, only long options are accepted; getopt_long returns '?'
    // for anything else, and the default case rejects it.
    while ((choice = ::getopt_long(argc, argv, "", longOptions, nullptr)) != -1) {
        switch (choice) {
        case Device:
            options.devices.push_back(parseDevice(optarg));
            break;
        case DevicesFile:
            // Devices from --device, --devices-file and --count can be mixed and are appended in
            // command-line order.
            for (SimulatedDevice& device : parseDevicesFile(optarg))
                options.devices.push_back(std::move(device));
            break;
        case Count:
            // A --count larger than 756 is rejected by generateDevices.
            for (SimulatedDevice& device : generateDevices(static_cast<int>(parseNumber(optarg, "--count"))))
                options.devices.push_back(std::move(device));
            break;
        case Interface:
            options.interface = optarg;
            break;
        case Log:
            options.logPath = optarg;
            break;
        case Ready:
            options.readyPath = optarg;
            break;
        case Duration:
            options.durationSeconds = parseNumber(optarg, "--duration");
            break;
        case Pace:
            options.paceMicroseconds = parseNumber(optarg, "--pace");
            break;
        case Flood:
            options.floodCount = parseNumber(optarg, "--flood");
            break;
        case Target:
            options.floodTarget = optarg;
            break;
        case Seed:
            options.seed = static_cast<unsigned>(parseNumber(optarg, "--seed"));
            break;
        case Help:
            std::fputs(usageText, stdout);
            // Exits at once, so options after --help are not parsed.
            std::exit(0);
        default:
            throw std::invalid_argument("unknown option");
        }
    }
    // Positional arguments are not accepted.
    if (optind < argc)
        throw std::invalid_argument(std::string("unexpected argument '") + argv[optind] + "'");
    // --target without --flood is accepted and ignored; the flood mode is chosen by floodCount
    // alone.
    if (options.floodCount && options.floodTarget.empty())
        throw std::invalid_argument("--flood needs --target");
    return options;
}

// Written only by requestStop; volatile sig_atomic_t is the type a signal handler may set and the
// main loop may read.
volatile std::sig_atomic_t stopRequested = 0;

void requestStop(int)
{
    stopRequested = 1;
}

int answerQueries(Options& options)
{
    std::vector<std::string> addresses;
    for (const SimulatedDevice& device : options.devices)
        addresses.push_back(device.address);
    // Without --interface, the first interface that is up and not loopback is used.
    const std::string interface = options.interface.empty() ? firstLanInterface() : options.interface;
    // With no devices, no addresses are added and an empty interface is not an error; the
    // simulator then only listens and logs.
    if (!addresses.empty()) {
        if (interface.empty())
            throw std::runtime_error("no network interface is up besides loopback");
        // The addresses must be on the interface before the answers can use them as their source.
        addAddresses(interface, addresses);
    }

    // The unique_ptr closes the log when answerQueries returns or throws; a null pointer never
    // reaches fclose.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> log(nullptr, &std::fclose);
    if (!options.logPath.empty()) {
        // Append mode keeps the lines of earlier runs.
        log.reset(std::fopen(options.logPath.c_str(), "a"));
        if (!log)
            throw std::runtime_error("cannot write " + options.logPath);
    }

    // SIGTERM and SIGINT are blocked except while waiting, so a stop request
    // is seen between datagrams, never in the middle of an answer burst.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    sigset_t waitMask;
    // waitMask receives the mask from before blocking, which still lets SIGTERM and SIGINT
    // through; Responder::run passes it to ppoll, so these signals are taken only during the wait.
    sigprocmask(SIG_BLOCK, &stopSignals, &waitMask);
    // The handlers are installed after the signals are blocked, so a signal arriving in between
    // stays pending until the first wait instead of ending the process with the default action.
    std::signal(SIGTERM, requestStop);
    std::signal(SIGINT, requestStop);

    // The Responder takes its own copy of the device list.
    Responder responder(options.devices, log.get(), options.paceMicroseconds);
    responder.listen();
    // The ready file is written only after listen succeeds, so a waiting script knows the port is
    // bound; the file holds the process id.
    if (!options.readyPath.empty())
        std::ofstream(options.readyPath) << ::getpid() << '\n';

    // The deadline counts from the moment the simulator is ready, not from start-up.
    timespec deadline{};
    if (options.durationSeconds) {
        ::clock_gettime(CLOCK_MONOTONIC, &deadline);
        deadline.tv_sec += *options.durationSeconds;
    }
    // run returns when the deadline passes or a stop signal has been caught; both cases end with
    // exit status 0.
    responder.run(options.durationSeconds ? &deadline : nullptr, waitMask, stopRequested);
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    // The lab check comes before option parsing, so even --help is refused outside the lab.
    if (const std::string refusal = refusalOutsideTheLab(std::getenv("KAVEX_NETLAB")); !refusal.empty()) {
        std::fprintf(stderr, "device-simulator: refusing to run: %s\n", refusal.c_str());
        return 1;
    }
    Options options;
    try {
        // Exit status 2 marks a usage error, and 1 marks a refusal or a runtime failure.
        options = parseOptions(argc, argv);
    } catch (const std::invalid_argument& error) {
        std::fprintf(stderr, "device-simulator: %s\n%s", error.what(), usageText);
        return 2;
    }
    try {
        if (options.floodCount) {
            // Flooding replaces answering; failed sends are reported but do not change the exit
            // status.
            const long failed = flood(options.floodTarget, *options.floodCount, options.seed);
            if (failed > 0)
                std::fprintf(stderr, "device-simulator: %ld of %ld sends failed\n", failed, *options.floodCount);
            return 0;
        }
        return answerQueries(options);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "device-simulator: %s\n", error.what());
        return 1;
    }
}
