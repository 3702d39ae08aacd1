// discovery_list_bench [RUNS] [PACE]: 255 simulated devices answer one
// search at once, their answers to each query PACE microseconds apart (45 by
// default, as on a 100 Mbit/s wire; 0 sends each query's answers in one
// burst). Figures: how long after the first answer reaches the PC its row is
// on screen; when the device table holds all 255 (the receive thread's bare
// table fill, counted from the first query); and how long after that the
// 255th row is on screen. A row is on screen once the list has been painted
// with it. The window runs in this process on the offscreen platform, its
// sockets in the PC of a network lab, and its thread waits for events as the
// program's does. Needs root.

#include "common/discovery_protocol/WireFormat.h"
#include "discovery/TFormMain.h"
#include "discovery/tests/LabWindowServices.h"
#include "platform/ui/Application.h"
#include "tools/netlab/NetLab.h"

#include <QEventLoop>
#include <QTimer>
#include <QTreeWidget>

#include <arpa/inet.h>
#include <linux/if_packet.h>
#include <net/ethernet.h>
#include <netinet/in.h>
#include <netinet/ip.h>
#include <netinet/udp.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace kavex;
using Clock = std::chrono::steady_clock;

double millisecondsBetween(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

struct Sample {
    double firstRowAfterAnswer = -1;  // ms from the first answer's arrival
    double tableFull = -1;            // ms from the first query
    double rowsShown = -1;            // ms from the first query
};

// Tells when a widget has finished painting, which an event filter, called
// before the widget paints, cannot.
class PaintWatchingApplication : public ui::Application {
public:
    using ui::Application::Application;

    void watchPaints(QObject* widget, std::function<void()> painted)
    {
        watched_ = widget;
        painted_ = std::move(painted);
    }

    bool notify(QObject* receiver, QEvent* event) override
    {
        const bool paint = receiver == watched_ && event->type() == QEvent::Paint;
        const bool handled = ui::Application::notify(receiver, event);
        if (paint)
            painted_();
        return handled;
    }

private:
    QObject* watched_ = nullptr;
    std::function<void()> painted_;
};

// When the first device answer reaches the PC: a packet socket in the PC's
// namespace sees a copy of each arriving frame, with the kernel's time of
// arrival, and takes nothing from the discovery socket.
class FirstAnswerWatch {
public:
    explicit FirstAnswerWatch(const netlab::NetLab& lab)
    {
        const auto pc = lab.enterPc();
        socket_ = ::socket(AF_PACKET, SOCK_DGRAM | SOCK_CLOEXEC, htons(ETH_P_IP));
        const int on = 1;
        const timeval wake{0, 50'000};
        if (socket_ < 0 || ::setsockopt(socket_, SOL_SOCKET, SO_TIMESTAMPNS, &on, sizeof on) != 0
            || ::setsockopt(socket_, SOL_SOCKET, SO_RCVTIMEO, &wake, sizeof wake) != 0)
            throw std::runtime_error("cannot watch the PC's link");
        thread_ = std::thread([this] { watch(); });
    }
    ~FirstAnswerWatch()
    {
        stop_ = true;
        thread_.join();
        ::close(socket_);
    }
    FirstAnswerWatch(const FirstAnswerWatch&) = delete;
    FirstAnswerWatch& operator=(const FirstAnswerWatch&) = delete;

    // The arrival, once the watch has seen it.
    std::optional<Clock::time_point> firstAnswer() const
    {
        if (!seen_)
            return std::nullopt;
        return arrival_;
    }

private:
    void watch()
    {
        std::array<std::uint8_t, 2048> frame;
        while (!stop_ && !seen_) {
            sockaddr_ll link{};
            iovec data{frame.data(), frame.size()};
            alignas(cmsghdr) char control[CMSG_SPACE(sizeof(timespec))];
            msghdr message{.msg_name = &link,
                           .msg_namelen = sizeof link,
                           .msg_iov = &data,
                           .msg_iovlen = 1,
                           .msg_control = control,
                           .msg_controllen = sizeof control,
                           .msg_flags = 0};
            const ssize_t length = ::recvmsg(socket_, &message, 0);
            if (length <= 0 || link.sll_pkttype == PACKET_OUTGOING || !isAnswer(frame.data(), std::size_t(length)))
                continue;
            for (cmsghdr* header = CMSG_FIRSTHDR(&message); header; header = CMSG_NXTHDR(&message, header)) {
                if (header->cmsg_level == SOL_SOCKET && header->cmsg_type == SCM_TIMESTAMPNS) {
                    timespec stamp{};
                    std::memcpy(&stamp, CMSG_DATA(header), sizeof stamp);
                    arrival_ = steadyTimeOf(stamp);
                    seen_ = true;
                }
            }
        }
    }

    static bool isAnswer(const std::uint8_t* packet, std::size_t length)
    {
        if (length < sizeof(iphdr))
            return false;
        const auto* ip = reinterpret_cast<const iphdr*>(packet);
        const std::size_t ipLength = std::size_t(ip->ihl) * 4;
        if (ip->protocol != IPPROTO_UDP || length < ipLength + sizeof(udphdr) + 2)
            return false;
        const auto* udp = reinterpret_cast<const udphdr*>(packet + ipLength);
        return ntohs(udp->source) == protocol::DISCOVERY_PORT
            && packet[ipLength + sizeof(udphdr) + 1] == protocol::NET_PACKET_TYPE_RES;
    }

    // The kernel stamps frames with the wall clock; the bench counts on the
    // steady clock.
    static Clock::time_point steadyTimeOf(const timespec& wallTime)
    {
        timespec wallNow{};
        ::clock_gettime(CLOCK_REALTIME, &wallNow);
        const Clock::time_point steadyNow = Clock::now();
        const auto age = std::chrono::seconds(wallNow.tv_sec - wallTime.tv_sec)
                       + std::chrono::nanoseconds(wallNow.tv_nsec - wallTime.tv_nsec);
        return steadyNow - std::chrono::duration_cast<Clock::duration>(age);
    }

    int socket_ = -1;
    std::atomic<bool> stop_ = false;
    std::atomic<bool> seen_ = false;
    Clock::time_point arrival_;
    std::thread thread_;
};

// The previous run's socket closes when its receive thread has woken up.
void waitForTheDiscoveryPort(const netlab::NetLab& lab)
{
    const auto pc = lab.enterPc();
    netlab::waitUntil([] {
        const int probe = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        sockaddr_in any{};
        any.sin_family = AF_INET;
        any.sin_port = htons(protocol::DISCOVERY_PORT);
        const bool free = ::bind(probe, reinterpret_cast<sockaddr*>(&any), sizeof any) == 0;
        ::close(probe);
        return free;
    });
}

// The simulator answers the queries one after another, for longer than a run
// lasts: waits until all the devices have answered every query sent so far,
// so that no answer of one run arrives in the next.
void waitForTheLanToGoQuiet(const netlab::NetLab& lab)
{
    netlab::waitUntil(
        [&] { return lab.lanUdpDatagramsSent() >= protocol::MAX_NO_OF_VYRO * lab.pcUdpDatagramsSent(); });
}

Sample measureOnce(PaintWatchingApplication& application, const netlab::NetLab& lab)
{
    waitForTheDiscoveryPort(lab);
    waitForTheLanToGoQuiet(lab);
    discovery::LabWindowServices fakes;
    const auto pc = lab.enterPc();
    discovery::TFormMain window(fakes.services());
    if (window.FormCreate())
        throw std::runtime_error("the window refused to start");
    const auto* list = window.findChild<QTreeWidget*>(QStringLiteral("ListView1"));

    FirstAnswerWatch answers(lab);
    QEventLoop allShown;
    std::optional<Clock::time_point> firstRowShown;
    std::optional<Clock::time_point> lastRowShown;
    application.watchPaints(list->viewport(), [&] {
        const int rows = list->topLevelItemCount();
        if (rows > 0 && !firstRowShown)
            firstRowShown = Clock::now();
        if (rows == protocol::MAX_NO_OF_VYRO && !lastRowShown) {
            lastRowShown = Clock::now();
            allShown.quit();
        }
    });

    const Clock::time_point start = Clock::now();
    // The table is watched from a thread of its own, so a busy window thread
    // does not delay the moment it is seen full.
    std::atomic<bool> watching = true;
    std::atomic<double> tableFull = -1;
    std::thread watcher([&] {
        while (watching && tableFull < 0) {
            if (window.client()->snapshot().size() == protocol::MAX_NO_OF_VYRO)
                tableFull = millisecondsBetween(start, Clock::now());
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
    });
    window.show();  // the first search's queries go out here
    QTimer::singleShot(10000, &allShown, &QEventLoop::quit);
    allShown.exec();
    watching = false;
    watcher.join();
    application.watchPaints(nullptr, {});

    Sample sample;
    sample.tableFull = tableFull;
    if (lastRowShown)
        sample.rowsShown = millisecondsBetween(start, *lastRowShown);
    if (firstRowShown && answers.firstAnswer())
        sample.firstRowAfterAnswer = millisecondsBetween(*answers.firstAnswer(), *firstRowShown);
    return sample;
}

double largest(const std::vector<double>& values)
{
    return values.empty() ? -1 : *std::max_element(values.begin(), values.end());
}

}  // namespace

int main(int argc, char** argv)
{
    PaintWatchingApplication application(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
    netlab::NetLab lab;
    const std::string pace = argc > 2 ? argv[2] : "45";
    netlab::LabProcess devices = lab.startDeviceSimulator({"--count", "255", "--pace", pace});
    std::vector<double> firstRow;
    std::vector<double> tableFull;
    std::vector<double> rowsAfterTable;
    std::vector<double> rowsShown;
    for (int run = 0; run < runs; ++run) {
        const Sample sample = measureOnce(application, lab);
        if (sample.firstRowAfterAnswer >= 0)
            firstRow.push_back(sample.firstRowAfterAnswer);
        if (sample.rowsShown < 0) {
            std::printf("run %d: not all 255 devices were listed\n", run + 1);
            continue;
        }
        rowsShown.push_back(sample.rowsShown);
        // The watcher thread may be kept from running until after the rows
        // are shown; such a run has no table figure.
        if (sample.tableFull < 0 || sample.tableFull > sample.rowsShown)
            continue;
        tableFull.push_back(sample.tableFull);
        rowsAfterTable.push_back(sample.rowsShown - sample.tableFull);
    }
    std::printf("answers %s us apart: %zu of %d runs listed all 255 devices (median, largest):\n", pace.c_str(),
                rowsShown.size(), runs);
    std::printf("  first row on screen:          %7.2f ms %7.2f ms after the first answer reached the PC\n",
                netlab::median(firstRow), largest(firstRow));
    std::printf("  table holds all 255 devices:  %7.2f ms %7.2f ms after the first query (%zu runs seen)\n",
                netlab::median(tableFull), largest(tableFull), tableFull.size());
    std::printf("  255th row on screen:          %7.2f ms %7.2f ms after the first query\n", netlab::median(rowsShown),
                largest(rowsShown));
    std::printf("  from full table to 255th row: %7.2f ms %7.2f ms\n", netlab::median(rowsAfterTable),
                largest(rowsAfterTable));
    return 0;
}
