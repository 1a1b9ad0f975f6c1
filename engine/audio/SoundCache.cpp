// Sound cache files: "<path>.<key>.pcm" holding a small header (magic, sample count, checksum)
// and the 16-bit samples. Written to a temporary name and renamed, without a sync:
// a file torn by a crash fails its checksum and is rendered again.
#include "engine/audio/SoundCache.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/device/DataFolder.h"
#include "engine/device/Device.h"
#include "engine/device/Files.h"
#include "engine/device/Sha256.h"

namespace eng::soundcache {

namespace {

constexpr char kMagic[8] = {'K', 'S', 'N', 'D', 'P', 'C', 'M', '2'};
constexpr size_t kHeader = 8 + 8 + 4;
constexpr uint64_t kMaxSamples = 60ull * 44100 * 2 + 2;  // a recipe lasts at most 60 s

std::atomic<bool> gWarned{false};

// The asset path as a file name: letters, digits and '-' kept, everything else '_'.
std::string Stem(const std::string& assetPath) {
    std::string s = assetPath;
    for (char& c : s)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-') c = '_';
    return s + ".";
}

// FNV-1a over 64-bit words (a byte at a time is too slow for a launch's megabytes of music).
uint32_t Checksum(const std::vector<int16_t>& samples) {
    uint64_t h = 14695981039346656037ull;
    size_t i = 0;
    for (; i + 4 <= samples.size(); i += 4) {
        uint64_t w;
        std::memcpy(&w, samples.data() + i, sizeof w);
        h = (h ^ w) * 1099511628211ull;
    }
    for (; i < samples.size(); ++i) h = (h ^ uint16_t(samples[i])) * 1099511628211ull;
    return uint32_t(h ^ (h >> 32));
}

bool WriteFile(const std::string& path, const std::string& bytes) {
    int fd = ::open(path.c_str(), O_CREAT | O_TRUNC | O_WRONLY | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    const char* p = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ::close(fd);
            return false;
        }
        p += n;
        left -= size_t(n);
    }
    return ::close(fd) == 0;
}

}  // namespace

std::string Folder() {
    std::string data = DataFolder();
    return data.empty() ? std::string() : data + "sounds/";
}

std::string Key(const nlohmann::json& recipe) {
    std::string text =
        "korvane sound " + std::to_string(kSynthVersion) + " " + device::AppVersion() + "\n" + recipe.dump();
    return ToHex(Sha256(text)).substr(0, 32);
}

std::optional<std::vector<int16_t>> Read(const std::string& folder, const std::string& assetPath,
                                         const std::string& key) {
    if (folder.empty()) return std::nullopt;
    std::string path = folder + Stem(assetPath) + key + ".pcm";
    if (!file::Exists(path)) return std::nullopt;
    std::string bytes;
    if (!file::Read(path, bytes, kHeader + kMaxSamples * 2)) return std::nullopt;
    if (bytes.size() < kHeader || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) return std::nullopt;
    uint64_t count = 0;
    uint32_t sum = 0;
    std::memcpy(&count, bytes.data() + 8, 8);
    std::memcpy(&sum, bytes.data() + 16, 4);
    if (count > kMaxSamples || bytes.size() != kHeader + count * 2) return std::nullopt;
    std::vector<int16_t> samples(count);
    std::memcpy(samples.data(), bytes.data() + kHeader, count * 2);
    if (Checksum(samples) != sum) return std::nullopt;
    return samples;
}

bool Write(const std::string& folder, const std::string& assetPath, const std::string& key,
           const std::vector<int16_t>& samples) {
    if (folder.empty() || samples.size() > kMaxSamples) return false;
    auto warn = [&](const std::string& why) {
        if (!gWarned.exchange(true)) log::Warning("sound cache: ", why, " (sounds render at every launch)");
        return false;
    };
    if (!file::MakeDirs(folder)) return warn("cannot make " + folder);
    std::string stem = Stem(assetPath), name = stem + key + ".pcm";
    std::string bytes(kHeader + samples.size() * 2, '\0');
    uint64_t count = samples.size();
    uint32_t sum = Checksum(samples);
    std::memcpy(bytes.data(), kMagic, sizeof kMagic);
    std::memcpy(bytes.data() + 8, &count, 8);
    std::memcpy(bytes.data() + 16, &sum, 4);
    std::memcpy(bytes.data() + kHeader, samples.data(), samples.size() * 2);
    // A name of this thread's own, so two renders of one recipe never share a temporary file.
    std::string tmp = folder + name + ".tmp" + std::to_string(::gettid());
    if (!WriteFile(tmp, bytes) || !file::Rename(tmp, folder + name)) {
        file::Delete(tmp);
        return warn("cannot write " + folder + name);
    }
    // Entries of earlier versions of this recipe.
    std::vector<std::string> stale;
    if (DIR* d = ::opendir(folder.c_str())) {
        while (dirent* e = ::readdir(d)) {
            std::string f = e->d_name;
            if (f != name && f.rfind(stem, 0) == 0 && f.size() > 4 && f.compare(f.size() - 4, 4, ".pcm") == 0)
                stale.push_back(f);
        }
        ::closedir(d);
    }
    for (const std::string& f : stale) file::Delete(folder + f);
    return true;
}

}  // namespace eng::soundcache
