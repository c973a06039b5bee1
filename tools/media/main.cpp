// gen_media <folder>: writes every picture and sound of the game into the folder, named
// TYPE_ID.ext. Two worker threads share the list; each file depends only on its own number,
// so the output is the same whatever order the threads take them in.
#include "encode.h"
#include "loudness.h"
#include "media.h"

#include <atomic>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

namespace {

struct Job {
    int kind;       // 0 picture, 1 tile sheet, 2 music, 3 effect, 4 the held flute note
    int number;
};

const int kEffectIds[] = {10000, 10001, 10002, 10003, 10004, 10200, 10201, 10202, 10203, 10204, 10205, 10206, 10207};

std::string JobName(const Job& job)
{
    switch (job.kind) {
    case 0: return "CG_" + std::to_string(111 + job.number);
    case 1: return "PNG_50";
    case 2: return "MUSIC_" + std::to_string(3000 + job.number);
    case 4: return "HELD_FLUTE";
    default: return "SE_" + std::to_string(job.number);
    }
}

// With --figures the generator prints each sound's loudness and balance as it makes it.
bool printFigures = false;

bool WriteSound(const std::string& path, const std::vector<float>& samples, float quality, int serial)
{
    if (printFigures) {
        std::printf("%s: %.1f s, %.2f LUFS, range %.1f LU, peak momentary %.1f LUFS, above 150 Hz %.2f LUFS, "
                    "below 120 Hz %.0f%%, L/R correlation %.2f, 300-2000 Hz %.1f dB, 2-6 kHz to 0.5-2 kHz %.1f dB, "
                    "peak %.2f dBFS\n",
                    path.c_str(), double(samples.size()) / 2 / kSampleRate, IntegratedLoudness(samples, kSampleRate),
                    LoudnessRange(samples, kSampleRate), PeakMomentaryLoudness(samples, kSampleRate),
                    IntegratedLoudness(Band(samples, kSampleRate, 150, 0), kSampleRate),
                    100 * LowEnergyShare(samples, kSampleRate, 120), ChannelCorrelation(samples),
                    PowerDb(Band(samples, kSampleRate, 300, 2000)),
                    PowerDb(Band(samples, kSampleRate, 2000, 6000)) - PowerDb(Band(samples, kSampleRate, 500, 2000)),
                    PeakDbfs(samples));
        std::fflush(stdout);
    }
    return WriteOgg(path, samples, quality, serial);
}

bool RunJob(const std::string& folder, const Job& job)
{
    switch (job.kind) {
    case 0: {
        Image img = DrawPicture(job.number);
        return WritePng(folder + "/CG_" + std::to_string(111 + job.number) + ".png", img.w, img.h, 3,
                        ToRgb8(img));
    }
    case 1:
        return WritePng(folder + "/PNG_50.png", 1024, 1024, 3, DrawTileSheet());
    case 2:
        return WriteSound(folder + "/MUSIC_" + std::to_string(3000 + job.number) + ".ogg",
                          RenderMusic(job.number), 0.35f, 3000 + job.number);
    case 4:
        return WriteSound(folder + "/HELD_FLUTE.ogg", RenderHeldFlute(), 0.5f, 1);
    default:
        return WriteSound(folder + "/SE_" + std::to_string(job.number) + ".ogg", RenderEffect(job.number),
                          0.4f, job.number);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: gen_media [--figures] <output folder> [CG_111 MUSIC_3000 ...]\n");
        return 2;
    }
    int first = 1;
    if (std::string(argv[1]) == "--figures") {
        printFigures = true;
        ++first;
    }
    if (argc <= first) return 2;
    const std::string folder = argv[first];
    std::vector<Job> jobs;
    // The long music tracks first, so that the two threads finish close together.
    for (int n : {2, 0, 1, 4, 6}) jobs.push_back({2, n});
    for (int n = 0; n < kPictureCount; ++n) jobs.push_back({0, n});
    jobs.push_back({1, 0});
    for (int n : {3, 5}) jobs.push_back({2, n});
    for (int id : kEffectIds) jobs.push_back({3, id});

    // Naming items after the folder makes only those, for quick looks while painting.
    if (argc > first + 1) {
        jobs.push_back({4, 0});   // not a resource: made only when asked for
        std::vector<Job> chosen;
        for (const Job& job : jobs)
            for (int a = first + 1; a < argc; ++a)
                if (JobName(job) == argv[a]) chosen.push_back(job);
        jobs = chosen;
    }
    std::atomic<size_t> next{0};
    std::atomic<int> failures{0};
    auto worker = [&] {
        for (size_t i; (i = next.fetch_add(1)) < jobs.size();)
            if (!RunJob(folder, jobs[i])) {
                std::fprintf(stderr, "gen_media: could not write item %d/%d\n", jobs[i].kind, jobs[i].number);
                failures.fetch_add(1);
            }
    };
    std::thread second(worker);
    worker();
    second.join();
    return failures.load() == 0 ? 0 : 1;
}
