// gen_media <folder>: writes every picture and sound of the game into the folder, named
// TYPE_ID.ext. Two worker threads share the list; each file depends only on its own number,
// so the output is the same whatever order the threads take them in.
#include "encode.h"
#include "media.h"

#include <atomic>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

namespace {

struct Job {
    int kind;       // 0 picture, 1 tile sheet, 2 music, 3 effect
    int number;
};

const int kEffectIds[] = {10000, 10001, 10002, 10200, 10201, 10202, 10203, 10204, 10205, 10206, 10207};

std::string JobName(const Job& job)
{
    switch (job.kind) {
    case 0: return "CG_" + std::to_string(111 + job.number);
    case 1: return "PNG_50";
    case 2: return "MUSIC_" + std::to_string(3000 + job.number);
    default: return "SE_" + std::to_string(job.number);
    }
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
        return WriteOgg(folder + "/MUSIC_" + std::to_string(3000 + job.number) + ".ogg",
                        RenderMusic(job.number), 0.35f, 3000 + job.number);
    default:
        return WriteOgg(folder + "/SE_" + std::to_string(job.number) + ".ogg", RenderEffect(job.number),
                        0.4f, job.number);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: gen_media <output folder> [CG_111 MUSIC_3000 ...]\n");
        return 2;
    }
    const std::string folder = argv[1];
    std::vector<Job> jobs;
    // The long music tracks first, so that the two threads finish close together.
    for (int n : {2, 0, 1, 4, 6}) jobs.push_back({2, n});
    for (int n = 0; n < kPictureCount; ++n) jobs.push_back({0, n});
    jobs.push_back({1, 0});
    for (int n : {3, 5}) jobs.push_back({2, n});
    for (int id : kEffectIds) jobs.push_back({3, id});

    // Naming items after the folder makes only those, for quick looks while painting.
    if (argc > 2) {
        std::vector<Job> chosen;
        for (const Job& job : jobs)
            for (int a = 2; a < argc; ++a)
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
