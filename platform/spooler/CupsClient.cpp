#include "platform/spooler/CupsClient.h"

#include "platform/spooler/SpoolerTypes.h"

#include <cups/cups.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <memory>

namespace kavex::spooler {
namespace {

struct Timeouts
{
    int connectMilliseconds;
    double answerSeconds;
};

// A local server answers at once; a remote one may take a moment, but a
// window thread must not hang on one that never answers.
constexpr Timeouts kProbeTimeouts{1000, 1.0};
constexpr Timeouts kRequestTimeouts{5000, 30.0};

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

constexpr std::array<const char*, 5> kQueueAttributes{"printer-name", "device-uri", "printer-info", "printer-location",
                                                      "printer-make-and-model"};

const char* noPassword(const char*, http_t*, const char*, const char*, void*)
{
    return nullptr;
}

int giveUp(http_t*, void*)
{
    return 0;
}

Http connect(const std::string& server, const Timeouts& timeouts)
{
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
    Http http(httpConnect2(host.c_str(), port, nullptr, AF_UNSPEC, cupsEncryption(), 1,
                           timeouts.connectMilliseconds, nullptr));
    if (http)
        httpSetTimeout(http.get(), timeouts.answerSeconds, giveUp, nullptr);
    return http;
}

win32::LONG spoolerError(ipp_status_t status)
{
    if (status <= IPP_STATUS_OK_EVENTS_COMPLETE)
        return win32::ERROR_SUCCESS;
    switch (status) {
    case IPP_STATUS_ERROR_FORBIDDEN:
    case IPP_STATUS_ERROR_NOT_AUTHENTICATED:
    case IPP_STATUS_ERROR_NOT_AUTHORIZED:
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
    ipp_status_t status = IPP_STATUS_ERROR_SERVICE_UNAVAILABLE;
    Ipp response;
};

Answer send(const std::string& server, Ipp request, const char* resource, const Timeouts& timeouts = kRequestTimeouts)
{
    Answer answer;
    cupsSetPasswordCB2(noPassword, nullptr);
    Http http = connect(server, timeouts);
    if (!http)
        return answer;
    answer.response.reset(cupsDoRequest(http.get(), request.release(), resource));
    answer.status = answer.response ? ippGetStatusCode(answer.response.get()) : cupsLastError();
    return answer;
}

// Operation attributes come first: nothing may be added to them once the
// printer's attributes follow.
Ipp newRequest(ipp_op_t operation)
{
    Ipp request(ippNewRequest(operation));
    ippAddString(request.get(), IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    return request;
}

// A name CUPS can give a queue: one that also stays a single path segment of
// the printer's URI, whatever a caller hands in.
bool validQueueName(std::string_view name)
{
    return !name.empty() && name.size() < 128 && std::none_of(name.begin(), name.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte <= ' ' || byte == 0x7f || std::string_view("/\\?#'\"").find(c) != std::string_view::npos;
    });
}

Ipp printerRequest(ipp_op_t operation, std::string_view name)
{
    Ipp request = newRequest(operation);
    char uri[HTTP_MAX_URI];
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
    const char* value = attribute != nullptr ? ippGetString(attribute, 0, nullptr) : nullptr;
    return value != nullptr ? value : "";
}

// The queues of a response, one per group of printer attributes.
std::vector<CupsQueue> queuesOf(ipp_t* response)
{
    std::vector<CupsQueue> queues;
    CupsQueue current;
    const auto finish = [&] {
        if (!current.name.empty())
            queues.push_back(std::move(current));
        current = CupsQueue{};
    };
    for (ipp_attribute_t* attribute = ippFirstAttribute(response); attribute != nullptr;
         attribute = ippNextAttribute(response)) {
        const char* name = ippGetName(attribute);
        if (name == nullptr) {
            finish();
            continue;
        }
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
    }
    finish();
    return queues;
}

}  // namespace

CupsClient::CupsClient(std::string server)
    : m_server(std::move(server))
{
}

bool CupsClient::answers() const
{
    return send(m_server, newRequest(IPP_OP_CUPS_GET_DEFAULT), "/", kProbeTimeouts).response != nullptr;
}

win32::LONG CupsClient::queues(std::vector<CupsQueue>& out) const
{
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
    if (found.empty())
        return ERROR_INVALID_PRINTER_NAME;
    out = found.front();
    return win32::ERROR_SUCCESS;
}

win32::LONG CupsClient::changeQueue(std::string_view name, const CupsQueueChange& change) const
{
    if (!validQueueName(name))
        return ERROR_INVALID_PRINTER_NAME;
    Ipp request = printerRequest(IPP_OP_CUPS_ADD_MODIFY_PRINTER, name);
    if (change.deviceUri)
        ippAddString(request.get(), IPP_TAG_PRINTER, IPP_TAG_URI, "device-uri", nullptr, change.deviceUri->c_str());
    if (change.info)
        ippAddString(request.get(), IPP_TAG_PRINTER, IPP_TAG_TEXT, "printer-info", nullptr, change.info->c_str());
    if (change.location)
        ippAddString(request.get(), IPP_TAG_PRINTER, IPP_TAG_TEXT, "printer-location", nullptr,
                     change.location->c_str());
    const Answer answer = send(m_server, std::move(request), "/admin/");
    // The server refuses a device URI whose scheme it has no backend for, or
    // file: URIs unless it was told to allow them.
    if (answer.status == IPP_STATUS_ERROR_NOT_POSSIBLE && change.deviceUri)
        return ERROR_UNKNOWN_PORT;
    return spoolerError(answer.status);
}

win32::LONG CupsClient::defaultQueue(std::string& name) const
{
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

}  // namespace kavex::spooler
