#pragma once

// The bytes one Test Function send puts on the wire: the command bytes alone
// over TCP, or the command bytes as the target of an HTTP GET request with an
// optional Basic authorisation. Built in growable buffers; the credentials are
// used for the header only and never kept, logged or shown.
// User-interface thread only (a refused text is reported through ShowMessage).

#include <string>
#include <vector>

class CTcpClient;

// Where an HTTP request goes and who asks.
struct CHttpTarget
{
    // The host of the "Host:" header: what the connection resolved (see HttpHostOf).
    std::wstring m_host;
    // The port the connection uses.
    unsigned m_port = 0;
    // No "Authorization:" line while empty.
    std::wstring m_login;
    std::wstring m_password;
};

// The message shown when a header text holds a character that does not fit in one byte.
extern const wchar_t* const HTTP_TEXT_NOT_ONE_BYTE;

// Every character of text is U+0001 to U+00FF: it goes on the wire one byte each.
bool FitsOneByte(const std::wstring& text);

// The host the client connects to: the host part of its URL when it resolves
// one (URL flag set and URL not empty), else its address as "%d.%d.%d.%d".
std::wstring HttpHostOf(const CTcpClient& client);

// "GET ", target, " HTTP/1.1", "Host: host:port", the Basic authorisation of
// login ":" password when login is not empty, "Connection: close", CR LF after
// each line and after the last. False, request unchanged, after the message
// HTTP_TEXT_NOT_ONE_BYTE when the host, login or password holds a character
// above U+00FF (or U+0000).
bool BuildHttpGetRequest(const std::vector<unsigned char>& target, const CHttpTarget& http,
                         std::vector<unsigned char>& request);

// The bytes of one test send from the command bytes of the function: for an
// ASCII function (asciiFormat) the parameters' "%" codes are substituted
// first; with http the result is wrapped in a GET request. False, nothing to
// send, after the message of a refused parameter or header text.
bool BuildTestRequest(const std::vector<unsigned char>& command, bool asciiFormat,
                      const std::vector<std::wstring>& params, const CHttpTarget* http,
                      std::vector<unsigned char>& request);
