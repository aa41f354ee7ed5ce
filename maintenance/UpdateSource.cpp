/*
 * Builds the addresses of the version file and the product page from one host, and downloads the
 * version file with libcurl. The constructor brings the host to one form, and the address methods
 * append their paths to it. FetchLatestVersionText runs one transfer whose two callbacks share a
 * Download on its stack: Collect gathers the body up to a limit, Progress watches the cancel flag.
 */
#include "maintenance/UpdateSource.h"

#include "maintenance/CurlLibrary.h"
#include "util/TextUtility.h"

namespace quillmark {

namespace {

struct Download {
    std::string body;
    std::size_t maxBytes = 0;
    bool tooLong = false;
    const std::atomic<bool>* cancelled = nullptr;
};

std::size_t Collect(char* data, std::size_t size, std::size_t count, void* user) {
    auto& download = *static_cast<Download*>(user);
    const std::size_t bytes = size * count;
    // With a limit of 256, a body of 256 bytes passes and one more byte ends the transfer. Nothing
    // of the chunk that goes over is stored.
    if (download.body.size() + bytes > download.maxBytes) {
        download.tooLong = true;
        return 0;  // ends the transfer with an error
    }
    download.body.append(data, bytes);
    return bytes;
}

int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    const auto& download = *static_cast<Download*>(user);
    // A nonzero result makes curl abort the transfer; without a flag it runs on.
    return download.cancelled != nullptr && download.cancelled->load() ? 1 : 0;
}

}  // namespace

UpdateSource::UpdateSource(const std::string& host) {
    base_ = Trim(host, " ");
    while (!base_.empty() && base_.back() == '/') {
        base_.pop_back();
    }
    if (!base_.empty() && base_.find("://") == std::string::npos) {
        base_ = "http://" + base_;
    }
}

UpdateSource UpdateSource::Built() {
#ifdef QUILLMARK_UPDATE_HOST
    return UpdateSource(QUILLMARK_UPDATE_HOST);
#else
    return UpdateSource("");
#endif
}

std::string UpdateSource::VersionFileAddress() const {
    return base_ + "/meta/release_current_version_quillmark.txt";
}

std::string UpdateSource::ProductPageAddress() const { return base_ + "/quillmark"; }

std::string UpdateSource::ProductPageLabel() const {
    const std::string address = ProductPageAddress();
    return address.substr(address.find("://") + 3);
}

bool UpdateSource::IsNewerRelease(const std::string& body) { return TextToInt(body) > kRelease; }

bool FetchLatestVersionText(const std::string& address, std::string& text,
                            const std::atomic<bool>* cancelled, long connectSeconds,
                            long totalSeconds, std::size_t maxBytes) {
    const CurlLibrary* library = CurlLibrary::Get();
    if (library == nullptr) {
        return false;
    }
    CURL* curl = library->easyInit();
    if (curl == nullptr) {
        return false;
    }
    Download download;
    download.maxBytes = maxBytes;
    download.cancelled = cancelled;
    // easyPerform blocks until the transfer ends, so the pointers to address and download stay
    // valid throughout. curl calls Progress only while CURLOPT_NOPROGRESS is 0.
    const auto set = library->easySetopt;
    set(curl, CURLOPT_URL, address.c_str());
    set(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    set(curl, CURLOPT_FOLLOWLOCATION, 0L);
    set(curl, CURLOPT_NOSIGNAL, 1L);  // safe on a worker thread
    set(curl, CURLOPT_CONNECTTIMEOUT, connectSeconds);
    set(curl, CURLOPT_TIMEOUT, totalSeconds);
    set(curl, CURLOPT_WRITEFUNCTION, Collect);
    set(curl, CURLOPT_WRITEDATA, &download);
    set(curl, CURLOPT_XFERINFOFUNCTION, Progress);
    set(curl, CURLOPT_XFERINFODATA, &download);
    set(curl, CURLOPT_NOPROGRESS, 0L);
    const CURLcode result = library->easyPerform(curl);
    long status = 0;
    // The status belongs to the handle, so it is read before the cleanup.
    library->easyGetinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    library->easyCleanup(curl);
    // curl also returns CURLE_OK for a 404 or an unfollowed redirect, hence the test of the
    // status. The caller's text is written only on success.
    if (result != CURLE_OK || status != 200 || download.tooLong) {
        return false;
    }
    text = download.body;
    return true;
}

}  // namespace quillmark
