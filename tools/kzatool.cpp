// kzatool: packs files into a KZA archive, lists an archive and extracts its
// entries. The data build packs data/<slot>.kza with it; modders use it to
// look inside the archives and to build their own.
#include "resources/archive.h"
#include "resources/kzawriter.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Shared by the help output, which goes to stdout, and by every usage error, which goes to stderr.
const char* const USAGE =
    "usage: kzatool pack OUT.kza FILE...\n"
    "       kzatool list ARCHIVE\n"
    "       kzatool extract ARCHIVE [NAME...] [-C DIR]\n"
    "\n"
    "pack     writes FILE... into a new archive OUT.kza (1 to 256 files); each\n"
    "         entry is named after its file without the folder, e.g. blocks.bmp,\n"
    "         and names must be unique and at most 31 characters long\n"
    "list     prints each entry's unpacked size, packed size and name\n"
    "extract  writes the named entries (all entries if none is named) as files\n"
    "         into DIR (default: the current folder)\n";

// Prints the problem when one is given, then the full usage text; returns status 2 so callers can
// return it directly.
int usage(const char* problem)
{
    if (problem)
        fprintf(stderr, "kzatool: %s\n", problem);
    fputs(USAGE, stderr);
    return 2;
}

// Splits only on '/', so "data/blocks.bmp" gives "blocks.bmp", and a path without a slash comes
// back whole.
const char* baseName(const char* path)
{
    const char* slash = strrchr(path, '/');
    return slash ? slash + 1 : path;
}

// Empties out first, then appends the file in 64 KiB chunks until fread returns 0; a read error is
// told apart from end of file by ferror, and each failure is printed here.
bool readFile(const char* path, std::vector<uint8_t>* out)
{
    FILE* file = fopen(path, "rb");
    if (!file) {
        fprintf(stderr, "kzatool: cannot open %s: %s\n", path, strerror(errno));
        return false;
    }
    out->clear();
    uint8_t chunk[65536];
    size_t n;
    while ((n = fread(chunk, 1, sizeof chunk, file)) > 0)
        out->insert(out->end(), chunk, chunk + n);
    bool ok = !ferror(file);
    fclose(file);
    if (!ok)
        fprintf(stderr, "kzatool: cannot read %s\n", path);
    return ok;
}

int pack(int argc, char** argv)
{
    if (argc < 4)
        return usage("pack needs an archive name and at least one file");
    const char* out = argv[2];
    // argv[0] is the program, argv[1] is "pack" and argv[2] is the archive, so "kzatool pack a.kza
    // x y" gives argc 5 and count 2.
    int32_t count = argc - 3;
    if (count > KZA_MAX_ENTRIES) {
        fprintf(stderr, "kzatool: %d files given, an archive holds at most %d\n", count, KZA_MAX_ENTRIES);
        return 1;
    }
    // Holds the bytes that each KzaInput points into, so it must stay alive until writeKZA has
    // returned.
    std::vector<std::vector<uint8_t>> data(static_cast<size_t>(count));
    std::vector<KzaInput> inputs;
    for (int32_t i = 0; i < count; i++) {
        const char* path = argv[3 + i];
        if (!readFile(path, &data[size_t(i)]))
            return 1;
        // Entry sizes are passed as int32_t, so anything larger is rejected before it is narrowed.
        if (data[size_t(i)].size() > size_t(INT32_MAX)) {
            fprintf(stderr, "kzatool: %s is too large\n", path);
            return 1;
        }
        inputs.push_back({baseName(path), data[size_t(i)].data(), int32_t(data[size_t(i)].size())});
    }
    // A failure here is reported with the text writeKZA leaves in kzaWriteError.
    if (writeKZA(out, inputs.data(), count) != 0) {
        fprintf(stderr, "kzatool: %s: %s\n", out, kzaWriteError);
        return 1;
    }
    return 0;
}

// Opens an archive and reads its directory; prints why when it cannot.
FILE* openArchive(const char* path, KzaEntry** header, int32_t* count)
{
    FILE* file = fopen(path, "rb");
    if (!file) {
        fprintf(stderr, "kzatool: cannot open %s: %s\n", path, strerror(errno));
        return nullptr;
    }
    int32_t result = readKZADirectory(file, header, count);
    if (result != KZA_DIR_OK) {
        fprintf(stderr, "kzatool: %s: %s\n", path,
                result == KZA_DIR_NOMEM ? "out of memory" : "not a KZA archive, or its directory is cut short");
        fclose(file);
        return nullptr;
    }
    return file;
}

int list(int argc, char** argv)
{
    if (argc != 3)
        return usage("list needs exactly one archive");
    // On success openArchive fills this directory, and it is released with free once printing is
    // done.
    KzaEntry* header = nullptr;
    int32_t count = 0;
    FILE* file = openArchive(argv[2], &header, &count);
    if (!file)
        return 1;
    // The totals are 64-bit so that adding up many 32-bit entry sizes cannot wrap.
    uint64_t unpacked = 0;
    uint64_t packed = 0;
    printf("%10s %10s  %s\n", "unpacked", "packed", "name");
    for (int32_t i = 0; i < count; i++) {
        printf("%10u %10u  %s\n", header[i].unpackedSize, header[i].packedSize, header[i].name);
        unpacked += header[i].unpackedSize;
        packed += header[i].packedSize;
    }
    printf("%d %s, %llu bytes unpacked, %llu packed\n", count, count == 1 ? "entry" : "entries",
           static_cast<unsigned long long>(unpacked), static_cast<unsigned long long>(packed));
    free(header);
    fclose(file);
    return 0;
}

// An entry name becomes a file name only when it cannot leave the target
// folder or name a hidden path: no separators, not "." or "..".
bool safeFileName(const char* name)
{
    return name[0] != '\0' && !strchr(name, '/') && !strchr(name, '\\') && strcmp(name, ".") != 0 &&
           strcmp(name, "..") != 0;
}

// The name is checked before any data is read, so a rejected entry costs no work. The buffer is
// freed on every path once it has been read, and the result is false if opening, a short write or
// closing fails.
bool extractOne(FILE* file, const KzaEntry* entry, const std::string& dir)
{
    if (!safeFileName(entry->name)) {
        fprintf(stderr, "kzatool: refusing to write entry \"%s\": not a plain file name\n", entry->name);
        return false;
    }
    int32_t size = 0;
    uint8_t* data = readKZAEntry(file, entry, &size);
    if (!data) {
        fprintf(stderr, "kzatool: entry %s is damaged or lies outside the archive\n", entry->name);
        return false;
    }
    std::string path = dir + "/" + entry->name;
    FILE* out = fopen(path.c_str(), "wb");
    bool ok = out && fwrite(data, 1, size_t(size), out) == size_t(size);
    if (out && fclose(out) != 0)
        ok = false;
    free(data);
    if (!ok)
        fprintf(stderr, "kzatool: cannot write %s: %s\n", path.c_str(), strerror(errno));
    return ok;
}

int extract(int argc, char** argv)
{
    if (argc < 3)
        return usage("extract needs an archive");
    // Options and names may come in any order after the archive. -C takes the next argument, and a
    // later -C overrides an earlier one.
    std::string dir = ".";
    std::vector<const char*> names;
    for (int i = 3; i < argc; i++) {
        if (strcmp(argv[i], "-C") == 0) {
            if (i + 1 >= argc)
                return usage("-C needs a folder");
            dir = argv[++i];
        } else {
            names.push_back(argv[i]);
        }
    }
    // Creates only the last folder of the path; a folder that already exists is accepted.
    if (mkdir(dir.c_str(), 0777) != 0 && errno != EEXIST) {
        fprintf(stderr, "kzatool: cannot create %s: %s\n", dir.c_str(), strerror(errno));
        return 1;
    }
    KzaEntry* header = nullptr;
    int32_t count = 0;
    FILE* file = openArchive(argv[2], &header, &count);
    if (!file)
        return 1;
    bool ok = true;
    if (names.empty()) {
        for (int32_t i = 0; i < count; i++) {
            // The lookup by name gives the first entry with that name, so any later entry with the
            // same name is skipped instead of overwriting the file written from the first.
            if (findKZAEntry(header, count, header[i].name) != &header[i]) {
                fprintf(stderr, "kzatool: skipping a second entry named %s (the first one is used)\n",
                        header[i].name);
                continue;
            }
            // The call comes before "&& ok" so every entry is still tried after an earlier
            // failure; the other order would short-circuit and skip the rest.
            ok = extractOne(file, &header[i], dir) && ok;
        }
    } else {
        for (const char* name : names) {
            const KzaEntry* entry = findKZAEntry(header, count, name);
            if (!entry) {
                fprintf(stderr, "kzatool: %s has no entry %s\n", argv[2], name);
                ok = false;
                continue;
            }
            ok = extractOne(file, entry, dir) && ok;
        }
    }
    free(header);
    fclose(file);
    // Status 1 if any entry failed, even though the others were written.
    return ok ? 0 : 1;
}

}  // namespace

// Each command gets the whole argv and reads its own arguments from argv[2] on.
int main(int argc, char** argv)
{
    if (argc < 2)
        return usage(nullptr);
    const char* command = argv[1];
    if (strcmp(command, "-h") == 0 || strcmp(command, "--help") == 0 || strcmp(command, "help") == 0) {
        fputs(USAGE, stdout);
        return 0;
    }
    if (strcmp(command, "pack") == 0)
        return pack(argc, argv);
    if (strcmp(command, "list") == 0)
        return list(argc, argv);
    if (strcmp(command, "extract") == 0)
        return extract(argc, argv);
    // An unknown command prints its name with the usage text and exits with status 2.
    std::string problem = std::string("unknown command ") + command;
    return usage(problem.c_str());
}
