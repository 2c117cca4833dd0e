#include "comm/HttpRequest.h"

#include "comm/FunctionData.h"
#include "comm/CommandBytes.h"
#include "comm/TcpClient.h"
#include "tests/support/ByteText.h"
#include "tests/support/RecordingPrompt.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
struct CRequestCase
{
    const char* what;
    std::string target;
    CHttpTarget http;
    std::string expected;
};

TEST(HttpRequest, GetRequestCarriesTheTargetHostPortAndOptionalBasicAuthorisation)
{
    const CRequestCase cases[] = {
        {"no login: no Authorization line", "/power?on=1", {L"device", 80, L"", L"secret"},
         "GET /power?on=1 HTTP/1.1\r\nHost: device:80\r\nConnection: close\r\n\r\n"},
        {"login and password", "/x", {L"127.0.0.1", 8080, L"Aladdin", L"open sesame"},
         "GET /x HTTP/1.1\r\nHost: 127.0.0.1:8080\r\nAuthorization: Basic QWxhZGRpbjpvcGVuIHNlc2FtZQ==\r\n"
         "Connection: close\r\n\r\n"},
        {"login with an empty password keeps the colon", "/", {L"h", 1, L"ab", L""},
         "GET / HTTP/1.1\r\nHost: h:1\r\nAuthorization: Basic YWI6\r\nConnection: close\r\n\r\n"},
        {"an empty target leaves two spaces in a row", "", {L"h", 80, L"", L""},
         "GET  HTTP/1.1\r\nHost: h:80\r\nConnection: close\r\n\r\n"},
        {"Latin-1 characters are one byte each", "/", {L"h", 80, L"\u00e9", L"\u00ff"},
         "GET / HTTP/1.1\r\nHost: h:80\r\nAuthorization: Basic 6Tr/\r\nConnection: close\r\n\r\n"},
    };
    for (const CRequestCase& row : cases)
    {
        Bytes request;
        ASSERT_TRUE(BuildHttpGetRequest(AsBytes(row.target), row.http, request)) << row.what;
        EXPECT_EQ(AsText(request), row.expected) << row.what;
    }
}

TEST(HttpRequest, LongCredentialsAndTargetsAreWrittenWhole)
{
    // Far beyond the 4060-byte request and 256-byte Base64 buffers of old.
    const std::wstring login(300, L'u');
    const Bytes target(5000, 'p');
    Bytes request;
    ASSERT_TRUE(BuildHttpGetRequest(target, {L"h", 80, login, L"pw"}, request));
    const std::string text = AsText(request);
    EXPECT_NE(text.find(std::string(5000, 'p')), std::string::npos);
    const std::size_t auth = text.find("Authorization: Basic ");
    ASSERT_NE(auth, std::string::npos);
    const std::size_t end = text.find("\r\n", auth);
    // 303 bytes of credentials give 4 * 101 Base64 characters.
    EXPECT_EQ(end - auth - 21, 404u);
}

TEST(HttpRequest, TextsBeyondOneByteAreRefusedNotCut)
{
    const CHttpTarget targets[] = {
        {L"h\u0100st", 80, L"", L""},
        {L"h", 80, L"\u20ac", L""},
        {L"h", 80, L"user", L"p\u4e2d"},
    };
    for (const CHttpTarget& http : targets)
    {
        CRecordingPrompt prompt;
        Bytes request = AsBytes("untouched");
        EXPECT_FALSE(BuildHttpGetRequest(AsBytes("/"), http, request));
        EXPECT_EQ(AsText(request), "untouched");
        EXPECT_EQ(prompt.m_messages, std::vector<std::wstring>{HTTP_TEXT_NOT_ONE_BYTE});
    }
}

TEST(HttpRequest, HostIsWhatTheConnectionResolvesNotTheWholeUrl)
{
    struct
    {
        int useUrl;
        const wchar_t* url;
        const char* host;
        const wchar_t* expected;
    } cases[] = {
        {1, L"device/cgi", "0x1.0x2.0x3.0x4", L"device"},
        {1, L"device:8080/x", "0x1.0x2.0x3.0x4", L"device"},
        {2, L"camera\\path", "0x1.0x2.0x3.0x4", L"camera"},
        // An empty URL connects to the IP control's address, and so names it.
        {1, L"", "0x7f.0x0.0x0.0x1", L"127.0.0.1"},
        // TCP ignores the URL.
        {0, L"device", "0xc0.0xa8.0x0.0xdf", L"192.168.0.223"},
    };
    for (const auto& row : cases)
    {
        CTcpClient client;
        client.m_bUseUrl = row.useUrl;
        client.m_url = row.url;
        client.m_host = row.host;
        EXPECT_EQ(HttpHostOf(client), row.expected) << row.url;
    }
}

TEST(HttpRequest, TestRequestSubstitutesAsciiParametersBeforeWrapping)
{
    bool ok = false;
    const std::wstring data = TextToHexData(L"SET %05d", L"ASCII", ok);
    ASSERT_TRUE(ok);
    Bytes command;
    ASSERT_GT(BuildCommandBytes(data, command, 0, nullptr, 0, 0xA001), 0);

    Bytes request;
    ASSERT_TRUE(BuildTestRequest(command, true, {L"42"}, nullptr, request));
    EXPECT_EQ(AsText(request), "SET 00042");

    // HEX and DEC functions go out as their bytes.
    ASSERT_TRUE(BuildTestRequest(command, false, {L"42"}, nullptr, request));
    EXPECT_EQ(AsText(request), "SET %05d");

    const CHttpTarget http{L"dev", 80, L"", L""};
    ASSERT_TRUE(BuildTestRequest(command, true, {L"7"}, &http, request));
    EXPECT_EQ(AsText(request), "GET SET 00007 HTTP/1.1\r\nHost: dev:80\r\nConnection: close\r\n\r\n");

    // No command bytes: a bare request over HTTP, nothing over TCP.
    ASSERT_TRUE(BuildTestRequest({}, true, {}, &http, request));
    EXPECT_EQ(AsText(request), "GET  HTTP/1.1\r\nHost: dev:80\r\nConnection: close\r\n\r\n");
    ASSERT_TRUE(BuildTestRequest({}, true, {}, nullptr, request));
    EXPECT_TRUE(request.empty());
}

TEST(HttpRequest, RefusedParameterGivesNothingToSend)
{
    CRecordingPrompt prompt;
    const Bytes command = AsBytes("SET %d");
    Bytes request = AsBytes("old");
    const CHttpTarget http{L"dev", 80, L"", L""};
    EXPECT_FALSE(BuildTestRequest(command, true, {L"x42"}, &http, request));
    EXPECT_EQ(prompt.m_messages, std::vector<std::wstring>{L"Error: Parameter 0 should be INTEGER!"});
}
} // namespace
