/*
 * Talks to a CUPS server over IPP through libcups and reports each outcome as the Win32 spooler
 * error code used elsewhere. Each call opens its own connection with connect and builds a request
 * that starts with the requesting user. send posts the request, and spoolerError maps the IPP
 * status to an error code; queuesOf turns printer attribute groups into CupsQueue records. Queue
 * names pass validQueueName before they reach a URI or a libcups call. connect installs
 * noPassword, so no password is asked for unless changeQueue, given an administrator prompt,
 * installs askPassword for that one request. The user's default queue is read and written through
 * libcups destinations instead of raw IPP.
 */
#include "platform/spooler/CupsClient.h"

#include "platform/spooler/SpoolerTypes.h"

#include <cups/cups.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <memory>
#include <optional>

namespace kavex::spooler {
namespace {

struct Timeouts
{
    // Passed to httpConnect2 as its connect timeout.
    int connectMilliseconds;
    // Passed to httpSetTimeout; when it expires, giveUp ends the wait.
    double answerSeconds;
};

// A local server answers at once; a remote one may take a moment, but a
// window thread must not hang on one that never answers.
constexpr Timeouts kRequestTimeouts{5000, 30.0};

// Wrong passwords a user may type for one change before it counts as refused.
constexpr int kPasswordAttempts = 3;

struct HttpClose
{
    void operator()(http_t* http) const { httpClose(http); }
};
struct IppDelete
{
    void operator()(ipp_t* ipp) const { ippDelete(ipp); }
};
using Http = std::unique_ptr<http_t, HttpClose>;
using Ipp = std::unique_ptr<ipp_t, IppDelete>;

// queuesOf reads exactly these seven attributes and ignores any others.
constexpr std::array<const char*, 7> kQueueAttributes{"printer-name",     "device-uri",
                                                      "printer-info",     "printer-location",
                                                      "printer-make-and-model", "printer-state",
                                                      "printer-is-accepting-jobs"};

// Returning null tells libcups that no password is available, so a request that needs one fails
// instead of prompting.
const char* noPassword(const char*, http_t*, const char*, const char*, void*)
{
    return nullptr;
}

// What the password callback of one change works with. libcups keeps the
// pointer to the password until the request is answered.
struct PasswordAsking
{
    // Held by reference, so the prompt must outlive the request.
    PasswordPrompt& prompt;
    std::string queue;
    std::string password;
    int asked = 0;
    bool cancelled = false;
};

// libcups asks again after a password the server did not take. The name the
// user gives is the one libcups sends with the password.
const char* askPassword(const char*, http_t*, const char*, const char*, void* data)
{
    auto& asking = *static_cast<PasswordAsking*>(data);
    // A worked case: the first call has asked 0 and prompts with retry false, the second prompts
    // with retry true, and the fourth finds asked at 3 and gives up.
    if (asking.cancelled || asking.asked >= kPasswordAttempts)
        return nullptr;
    const std::optional<AdministratorLogin> login =
        asking.prompt.administratorLogin(asking.queue, cupsUser(), asking.asked > 0);
    ++asking.asked;
    if (!login) {
        asking.cancelled = true;
        return nullptr;
    }
    cupsSetUser(login->user.c_str());
    // Stored in the struct rather than in a local, so the returned pointer stays valid after this
    // call returns.
    asking.password = login->password;
    return asking.password.c_str();
}

// The calling thread's libcups user for a scope: the user whose password is
// asked for is not the one whose peer credentials the local socket shows.
class UserScope
{
public:
    // The current user is copied first, so the destructor can restore it after the administrator's
    // request.
    explicit UserScope(const char* user)
        : m_saved(cupsUser())
    {
        cupsSetUser(user);
    }
    ~UserScope() { cupsSetUser(m_saved.c_str()); }
    UserScope(const UserScope&) = delete;
    UserScope& operator=(const UserScope&) = delete;

private:
    std::string m_saved;
};

// Returning 0 makes libcups stop waiting once the answer timeout expires.
int giveUp(http_t*, void*)
{
    return 0;
}

// Also takes the calling thread's password callback back from whoever set
// it (Qt's printing sets one that opens a dialog of its own).
Http connect(const std::string& server, const Timeouts& timeouts)
{
    cupsSetPasswordCB2(noPassword, nullptr);
    // An empty server string means the server libcups is configured for.
    std::string host = server.empty() ? cupsServer() : server;
    int port = ippPort();
    // "host:port" as cupsSetServer reads it; a socket path has no port.
    if (const std::size_t colon = host.rfind(':');
        !host.empty() && host.front() != '/' && colon != std::string::npos && host.find(']', colon) == std::string::npos) {
        const char* first = host.data() + colon + 1;
        const char* last = host.data() + host.size();
        int given = 0;
        const auto [end, error] = std::from_chars(first, last, given);
        if (first != last && error == std::errc() && end == last) {
            port = given;
            host.erase(colon);
        }
    }
    // A null connection makes send keep its default status and userDefaultQueue return
    // RPC_S_SERVER_UNAVAILABLE.
    Http http(httpConnect2(host.c_str(), port, nullptr, AF_UNSPEC, cupsEncryption(), 1,
                           timeouts.connectMilliseconds, nullptr));
    if (http)
        httpSetTimeout(http.get(), timeouts.answerSeconds, giveUp, nullptr);
    return http;
}

win32::LONG spoolerError(ipp_status_t status)
{
    // Every successful IPP status, including the ones that report ignored attributes, counts as
    // success.
    if (status <= IPP_STATUS_OK_EVENTS_COMPLETE)
        return win32::ERROR_SUCCESS;
    switch (status) {
    case IPP_STATUS_ERROR_FORBIDDEN:
    case IPP_STATUS_ERROR_NOT_AUTHENTICATED:
    case IPP_STATUS_ERROR_NOT_AUTHORIZED:
    case IPP_STATUS_ERROR_CUPS_AUTHENTICATION_CANCELED:  // a password was wanted and none given
        return win32::ERROR_ACCESS_DENIED;
    case IPP_STATUS_ERROR_NOT_FOUND:
        return ERROR_INVALID_PRINTER_NAME;
    case IPP_STATUS_ERROR_SERVICE_UNAVAILABLE:
        return RPC_S_SERVER_UNAVAILABLE;
    default:
        return win32::ERROR_GEN_FAILURE;
    }
}

struct Answer
{
    // The default stands when no connection could be made, so a server that cannot be reached maps
    // to RPC_S_SERVER_UNAVAILABLE.
    ipp_status_t status = IPP_STATUS_ERROR_SERVICE_UNAVAILABLE;
    Ipp response;
};

Answer send(const std::string& server, Ipp request, const char* resource, PasswordAsking* asking = nullptr)
{
    Answer answer;
    Http http = connect(server, kRequestTimeouts);
    if (!http)
        return answer;
    // The callback is installed only for this one request and reset right after it, so a later
    // request on this thread never reaches a PasswordAsking that has already gone.
    if (asking != nullptr)
        cupsSetPasswordCB2(askPassword, asking);
    // cupsDoRequest takes ownership of the request, hence release().
    answer.response.reset(cupsDoRequest(http.get(), request.release(), resource));
    cupsSetPasswordCB2(noPassword, nullptr);
    // Without a response, the status comes from libcups' last error on this thread.
    answer.status = answer.response ? ippGetStatusCode(answer.response.get()) : cupsLastError();
    return answer;
}

// Operation attributes come first: nothing may be added to them once the
// printer's attributes follow.
Ipp newRequest(ipp_op_t operation)
{
    Ipp request(ippNewRequest(operation));
    // cupsUser() is read here, so inside a UserScope the administrator's name is sent.
    ippAddString(request.get(), IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    return request;
}

// A name CUPS can give a queue: one that also stays a single path segment of
// the printer's URI, whatever a caller hands in.
bool validQueueName(std::string_view name)
{
    // "Office_2" passes. An empty name, a name of 128 or more bytes, or one with a space, control
    // byte, slash, backslash, '?', '#' or a quote is refused. Bytes above 0x7f are allowed.
    return !name.empty() && name.size() < 128 && std::none_of(name.begin(), name.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte <= ' ' || byte == 0x7f || std::string_view("/\\?#'\"").find(c) != std::string_view::npos;
    });
}

Ipp printerRequest(ipp_op_t operation, std::string_view name)
{
    Ipp request = newRequest(operation);
    char uri[HTTP_MAX_URI];
    // The URI always names localhost; the server is actually chosen by connect.
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", 0, "/printers/%s",
                     std::string(name).c_str());
    ippAddString(request.get(), IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    return request;
}

void askForQueueAttributes(ipp_t* request)
{
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes",
                  static_cast<int>(kQueueAttributes.size()), nullptr, kQueueAttributes.data());
}

std::string text(ipp_attribute_t* attribute)
{
    // Only the first value is read; a missing attribute or a non-string value gives "".
    const char* value = attribute != nullptr ? ippGetString(attribute, 0, nullptr) : nullptr;
    return value != nullptr ? value : "";
}

// The queues of a response, one per group of printer attributes.
std::vector<CupsQueue> queuesOf(ipp_t* response)
{
    std::vector<CupsQueue> queues;
    CupsQueue current;
    // Only groups that carried a printer-name become queues; current is reset either way.
    const auto finish = [&] {
        if (!current.name.empty())
            queues.push_back(std::move(current));
        current = CupsQueue{};
    };
    for (ipp_attribute_t* attribute = ippFirstAttribute(response); attribute != nullptr;
         attribute = ippNextAttribute(response)) {
        const char* name = ippGetName(attribute);
        // libcups marks the boundary between two attribute groups with an attribute that has no
        // name.
        if (name == nullptr) {
            finish();
            continue;
        }
        // Skips operation attributes such as charset and language.
        if (ippGetGroupTag(attribute) != IPP_TAG_PRINTER)
            continue;
        const std::string_view attributeName(name);
        if (attributeName == "printer-name")
            current.name = text(attribute);
        else if (attributeName == "device-uri")
            current.deviceUri = text(attribute);
        else if (attributeName == "printer-info")
            current.info = text(attribute);
        else if (attributeName == "printer-location")
            current.location = text(attribute);
        else if (attributeName == "printer-make-and-model")
            current.makeAndModel = text(attribute);
        else if (attributeName == "printer-state")
            current.stopped = ippGetInteger(attribute, 0) == IPP_PSTATE_STOPPED;
        else if (attributeName == "printer-is-accepting-jobs")
            current.acceptingJobs = ippGetBoolean(attribute, 0) != 0;
    }
    // The last group has no separator after it, so it is finished here.
    finish();
    return queues;
}

}  // namespace

CupsClient::CupsClient(std::string server)
    : m_server(std::move(server))
{
}

win32::LONG CupsClient::queues(std::vector<CupsQueue>& out) const
{
    // Cleared first, so on error the caller finds an empty list.
    out.clear();
    Ipp request = newRequest(IPP_OP_CUPS_GET_PRINTERS);
    askForQueueAttributes(request.get());
    // Printers of this server only: no classes, none that another server shares.
    ippAddInteger(request.get(), IPP_TAG_OPERATION, IPP_TAG_ENUM, "printer-type", 0);
    ippAddInteger(request.get(), IPP_TAG_OPERATION, IPP_TAG_ENUM, "printer-type-mask",
                  CUPS_PRINTER_CLASS | CUPS_PRINTER_REMOTE);
    const Answer answer = send(m_server, std::move(request), "/");
    if (answer.status == IPP_STATUS_ERROR_NOT_FOUND)
        return win32::ERROR_SUCCESS;  // the server has no queues
    if (const win32::LONG error = spoolerError(answer.status); error != win32::ERROR_SUCCESS)
        return error;
    out = queuesOf(answer.response.get());
    return win32::ERROR_SUCCESS;
}

win32::LONG CupsClient::queue(std::string_view name, CupsQueue& out) const
{
    if (!validQueueName(name))
        return ERROR_INVALID_PRINTER_NAME;
    Ipp request = printerRequest(IPP_OP_GET_PRINTER_ATTRIBUTES, name);
    askForQueueAttributes(request.get());
    const Answer answer = send(m_server, std::move(request), "/");
    if (const win32::LONG error = spoolerError(answer.status); error != win32::ERROR_SUCCESS)
        return error;
    const std::vector<CupsQueue> found = queuesOf(answer.response.get());
    // A response without a named printer group counts as an unknown queue.
    if (found.empty())
        return ERROR_INVALID_PRINTER_NAME;
    out = found.front();
    return win32::ERROR_SUCCESS;
}

win32::LONG CupsClient::changeQueue(std::string_view name, const CupsQueueChange& change) const
{
    // Without a prompt, noPassword stays in place, so a server that wants authentication yields
    // ERROR_ACCESS_DENIED.
    return changeQueue(name, change, AdministratorRequest{});
}

win32::LONG CupsClient::changeQueue(std::string_view name, const CupsQueueChange& change,
                                    const AdministratorRequest& administrator) const
{
    if (!validQueueName(name))
        return ERROR_INVALID_PRINTER_NAME;
    // Both live until the function returns, so the user stays switched while the request is built
    // and sent.
    std::optional<UserScope> asAdministrator;
    std::optional<PasswordAsking> asking;
    if (administrator.prompt != nullptr) {
        asAdministrator.emplace(administrator.administrator.c_str());
        asking.emplace(PasswordAsking{*administrator.prompt, std::string(name), {}, 0, false});
    }
    Ipp request = printerRequest(IPP_OP_CUPS_ADD_MODIFY_PRINTER, name);
    // Only the fields the change sets are added to the request.
    if (change.deviceUri)
        ippAddString(request.get(), IPP_TAG_PRINTER, IPP_TAG_URI, "device-uri", nullptr, change.deviceUri->c_str());
    if (change.info)
        ippAddString(request.get(), IPP_TAG_PRINTER, IPP_TAG_TEXT, "printer-info", nullptr, change.info->c_str());
    if (change.location)
        ippAddString(request.get(), IPP_TAG_PRINTER, IPP_TAG_TEXT, "printer-location", nullptr,
                     change.location->c_str());
    // Administrative operations are posted to the /admin/ resource.
    const Answer answer = send(m_server, std::move(request), "/admin/", asking ? &*asking : nullptr);
    // Checked before the status, so a cancelled prompt reports ERROR_CANCELLED rather than access
    // denied.
    if (asking && asking->cancelled)
        return ERROR_CANCELLED;
    // The server refuses a device URI whose scheme it has no backend for, or
    // file: URIs unless it was told to allow them.
    if (answer.status == IPP_STATUS_ERROR_NOT_POSSIBLE && change.deviceUri)
        return ERROR_UNKNOWN_PORT;
    return spoolerError(answer.status);
}

win32::LONG CupsClient::defaultQueue(std::string& name) const
{
    // Success with an empty name means the server has no default queue.
    name.clear();
    Ipp request = newRequest(IPP_OP_CUPS_GET_DEFAULT);
    ippAddString(request.get(), IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr, "printer-name");
    const Answer answer = send(m_server, std::move(request), "/");
    if (answer.status == IPP_STATUS_ERROR_NOT_FOUND)
        return win32::ERROR_SUCCESS;
    if (const win32::LONG error = spoolerError(answer.status); error != win32::ERROR_SUCCESS)
        return error;
    name = text(ippFindAttribute(answer.response.get(), "printer-name", IPP_TAG_NAME));
    return win32::ERROR_SUCCESS;
}

win32::LONG CupsClient::setDefaultQueue(std::string_view name) const
{
    if (!validQueueName(name))
        return ERROR_INVALID_PRINTER_NAME;
    return spoolerError(send(m_server, printerRequest(IPP_OP_CUPS_SET_DEFAULT, name), "/admin/").status);
}

namespace {

struct DestinationsFree
{
    int count = 0;
    cups_dest_t* destinations = nullptr;
    ~DestinationsFree() { cupsFreeDests(count, destinations); }
};

}  // namespace

win32::LONG CupsClient::userDefaultQueue(std::string& name) const
{
    name.clear();
    Http http = connect(m_server, kRequestTimeouts);
    if (!http)
        return RPC_S_SERVER_UNAVAILABLE;
    // The default one, with what the user's options and variables say.
    cups_dest_t* destination = cupsGetNamedDest(http.get(), nullptr, nullptr);
    if (destination == nullptr) {
        const ipp_status_t status = cupsLastError();
        // Not found means there is no default, so the result is success with an empty name.
        return status == IPP_STATUS_ERROR_NOT_FOUND ? win32::ERROR_SUCCESS : spoolerError(status);
    }
    name = destination->name;
    // The name has been copied, so the destination is freed right away.
    cupsFreeDests(1, destination);
    return win32::ERROR_SUCCESS;
}

win32::LONG CupsClient::setUserDefaultQueue(std::string_view name) const
{
    if (!validQueueName(name))
        return ERROR_INVALID_PRINTER_NAME;
    Http http = connect(m_server, kRequestTimeouts);
    if (!http)
        return RPC_S_SERVER_UNAVAILABLE;
    // As lpoptions -d: every destination with the user's options, one of
    // them marked, written back.
    DestinationsFree all;
    all.count = cupsGetDests2(http.get(), &all.destinations);
    cups_dest_t* chosen = cupsGetDest(std::string(name).c_str(), nullptr, all.count, all.destinations);
    // When the list came back empty because of a server error, that error is reported; otherwise
    // the name is simply not among the destinations.
    if (chosen == nullptr)
        return all.count == 0 && cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE ? spoolerError(cupsLastError())
                                                                                 : ERROR_INVALID_PRINTER_NAME;
    // All marks are cleared first, so exactly one destination is marked as the default.
    for (int i = 0; i < all.count; ++i)
        all.destinations[i].is_default = 0;
    chosen->is_default = 1;
    // cupsSetDests2 returns 0 on success.
    return cupsSetDests2(http.get(), all.count, all.destinations) == 0 ? win32::ERROR_SUCCESS : ERROR_CANTWRITE;
}

win32::LONG CupsClient::printFile(std::string_view queue, const std::filesystem::path& file, std::string_view title,
                                  int copies) const
{
    if (!validQueueName(queue))
        return ERROR_INVALID_PRINTER_NAME;
    Http http = connect(m_server, kRequestTimeouts);
    if (!http)
        return RPC_S_SERVER_UNAVAILABLE;
    cups_option_t* options = nullptr;
    // Copies below 1 are clamped: 0 or -3 both print one copy. A4 media is requested on every job.
    int count = cupsAddOption("copies", std::to_string(std::max(copies, 1)).c_str(), 0, &options);
    count = cupsAddOption("media", "A4", count, &options);
    const int job = cupsPrintFile2(http.get(), std::string(queue).c_str(), file.c_str(), std::string(title).c_str(),
                                   count, options);
    cupsFreeOptions(count, options);
    // libcups returns a job id above 0 on success, and 0 on failure, which is then mapped from the
    // last error.
    return job > 0 ? win32::ERROR_SUCCESS : spoolerError(cupsLastError());
}

}  // namespace kavex::spooler
