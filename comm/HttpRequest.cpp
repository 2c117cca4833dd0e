/*
 * Produces the bytes one test send writes. BuildTestRequest substitutes ASCII parameters into the
 * command bytes, then either returns them as they are or hands them to BuildHttpGetRequest as the
 * request target. That builder checks the host, login and password with FitsOneByte before
 * narrowing any of them. HttpHostOf supplies the host text for the header from the connection's
 * settings.
 */
#include "comm/HttpRequest.h"

#include "comm/Base64.h"
#include "comm/CommandBytes.h"
#include "comm/TcpClient.h"
#include "platform/MessagePrompt.h"
#include "platform/TextEncoding.h"

#include <arpa/inet.h>

const wchar_t* const HTTP_TEXT_NOT_ONE_BYTE =
    L"The URL, login or password holds a character that cannot be sent in one byte.";

bool FitsOneByte(const std::wstring& text)
{
    // Where wchar_t is signed, a negative character converts to a huge unsigned value and is
    // refused as well.
    for (wchar_t c : text)
        if (c == L'\0' || static_cast<unsigned long>(c) > 0xFF)
            return false;
    return true;
}

namespace
{
void Append(std::vector<unsigned char>& bytes, const std::string& text)
{
    bytes.insert(bytes.end(), text.begin(), text.end());
}
} // namespace

std::wstring HttpHostOf(const CTcpClient& client)
{
    if (client.m_bUseUrl != 0 && !client.m_url.empty())
        return UrlHostPart(client.m_url);
    in_addr address{};
    address.s_addr = ::inet_addr(client.m_host.c_str());
    char text[INET_ADDRSTRLEN] = {};
    if (::inet_ntop(AF_INET, &address, text, sizeof text) == nullptr)
        return std::wstring();
    return NarrowToWide(text);
}

bool BuildHttpGetRequest(const std::vector<unsigned char>& target, const CHttpTarget& http,
                         std::vector<unsigned char>& request)
{
    if (!FitsOneByte(http.m_host) || !FitsOneByte(http.m_login) || !FitsOneByte(http.m_password))
    {
        ShowMessage(HTTP_TEXT_NOT_ONE_BYTE);
        return false;
    }
    std::vector<unsigned char> text;
    Append(text, "GET ");
    text.insert(text.end(), target.begin(), target.end());
    Append(text, " HTTP/1.1\r\nHost: " + CStringToNarrow(http.m_host) + ":" + std::to_string(http.m_port) + "\r\n");
    if (!http.m_login.empty())
    {
        // Each text narrows to one byte per character, because FitsOneByte passed above for all
        // three.
        const std::string credentials = CStringToNarrow(http.m_login) + ":" + CStringToNarrow(http.m_password);
        std::string encoded;
        Base64Encode(reinterpret_cast<const unsigned char*>(credentials.data()),
                     static_cast<unsigned>(credentials.size()), encoded);
        Append(text, "Authorization: Basic " + encoded + "\r\n");
    }
    Append(text, "Connection: close\r\n\r\n");
    // The request is assigned only here, so the refusal above leaves it as the caller passed it.
    request = std::move(text);
    return true;
}

bool BuildTestRequest(const std::vector<unsigned char>& command, bool asciiFormat,
                      const std::vector<std::wstring>& params, const CHttpTarget* http,
                      std::vector<unsigned char>& request)
{
    std::vector<unsigned char> target;
    // An empty command leaves target empty: without http the request comes back empty, and with
    // http it is a GET of an empty target.
    if (!command.empty())
    {
        if (asciiFormat)
        {
            // A negative result from the substitution refuses the whole send and leaves request
            // unchanged.
            if (SubstituteAsciiParameters(command, target, params) < 0)
                return false;
        }
        else
        {
            target = command;
        }
    }
    if (http == nullptr)
    {
        request = std::move(target);
        return true;
    }
    return BuildHttpGetRequest(target, *http, request);
}
