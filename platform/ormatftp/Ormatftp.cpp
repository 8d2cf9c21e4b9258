/*
 * Sends one file by TFTP through libcurl and keeps the outcome for a later query. Transfer checks
 * the five texts first, then opens the file, then tries the upload until one attempt succeeds or
 * the attempts are used up. The call blocks for all of this, up to about attempts times time-out:
 * 3 attempts of 2000 ms can take 6 seconds.
 */
#include "platform/ormatftp/ormatftp.h"

#include <arpa/inet.h>
#include <curl/curl.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>

namespace {

// Holds -1 until a first transfer ends; during a later one it still shows the result before it.
int g_Result = -1;

// The value of "-k=value" for key k; false when the text is another one.
bool Option(const char* text, char key, std::string* value)
{
    // The tests run left to right and stop at the end mark, so a short text is not read past its
    // end. "-p=" matches with an empty value, which the later checks refuse.
    if (!text || text[0] != '-' || text[1] != key || text[2] != '=')
        return false;
    *value = text + 3;
    return true;
}

bool Number(const std::string& text, long low, long high, long* value)
{
    if (text.empty())
        return false;
    char* end = nullptr;
    // strtol sets errno on overflow but does not clear it, so an old error would refuse a good
    // number. The end test refuses trailing characters, as in "69x".
    errno = 0;
    const long parsed = std::strtol(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || parsed < low || parsed > high)
        return false;
    *value = parsed;
    return true;
}

// The characters a file name may keep in the request (it becomes part of
// a URL); anything else is refused.
bool IsPlainName(const std::string& name)
{
    if (name.empty() || name == "." || name == "..")
        return false;
    for (char c : name) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == '.' || c == '_' || c == '-';
        if (!plain)
            return false;
    }
    return true;
}

int Transfer(const char* hostText, const char* portText, const char* fileText,
             const char* timeoutText, const char* countText)
{
    std::string host, port, file, timeout, count;
    if (!Option(hostText, 'h', &host) || !Option(portText, 'p', &port) ||
        !Option(fileText, 'f', &file) || !Option(timeoutText, 'o', &timeout) ||
        !Option(countText, 'c', &count))
        return -1;
    // The host is an address, never a name to look up.
    in_addr address{};
    if (inet_pton(AF_INET, host.c_str(), &address) != 1)
        return -1;
    long portNumber = 0, timeoutMs = 0, attempts = 0;
    if (!Number(port, 1, 65535, &portNumber) || !Number(timeout, 1, 600000, &timeoutMs) ||
        !Number(count, 1, 100, &attempts))
        return -1;
    // Just the part after the last slash goes into the URL: "/tmp/a.bin" is sent as "a.bin".
    const size_t slash = file.find_last_of('/');
    const std::string name = slash == std::string::npos ? file : file.substr(slash + 1);
    if (!IsPlainName(name))
        return -1;

    FILE* source = std::fopen(file.c_str(), "rb");
    if (!source)
        return -2;
    struct stat info
    {
    };
    // fopen can open a directory for reading, so the type is checked on the open file; its size is
    // the upload length below.
    if (fstat(fileno(source), &info) != 0 || !S_ISREG(info.st_mode)) {
        std::fclose(source);
        return -2;
    }
    // Runs once per process, and a failure is remembered: later transfers then return -3 too.
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    if (!initialised) {
        std::fclose(source);
        return -3;
    }
    const std::string url = "tftp://" + host + ":" + std::to_string(portNumber) + "/" + name;
    int result = -3;
    for (long attempt = 0; attempt < attempts; ++attempt) {
        CURL* curl = curl_easy_init();
        if (!curl)
            break;
        // A failed attempt may have read part of the file; without this the next would start in
        // the middle.
        std::rewind(source);
        curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
        curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "tftp");
        curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
        // With no read function set, libcurl reads this FILE itself with fread.
        curl_easy_setopt(curl, CURLOPT_READDATA, source);
        curl_easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, curl_off_t(info.st_size));
        curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs);
        // Keeps libcurl from using signals for time-outs, which could disturb other threads of the
        // host program.
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        const CURLcode code = curl_easy_perform(curl);
        curl_easy_cleanup(curl);
        // Kept per attempt, so the last failure is returned. If no handle can be made, an earlier
        // attempt's code stays, or -3 if there was none.
        result = int(code);
        if (code == CURLE_OK)
            break;
    }
    std::fclose(source);
    return result;
}

} // namespace

extern "C" {

ORMATFTP_API int Ormatftp(const char* /*module*/, const char* host, const char* port,
                          const char* file, const char* timeout, const char* count)
{
    g_Result = Transfer(host, port, file, timeout, count);
    return g_Result;
}

ORMATFTP_API int OrmatftpResultGet(void)
{
    return g_Result;
}

} // extern "C"
