// Every test process works in a folder of its own under the working
// directory, so tests that write files (levels, saves, archives) never meet
// another test's files when CTest runs them side by side.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

std::string ownFolder;
pid_t owner = 0;  // death tests fork: only the process that made the folder removes it

void removeOwnFolder()
{
    if (ownFolder.empty() || getpid() != owner)
        return;
    std::error_code ignored;
    std::filesystem::current_path(std::filesystem::path(ownFolder).parent_path(), ignored);
    std::filesystem::remove_all(ownFolder, ignored);
}

const bool isolated = [] {
    char name[] = "run-XXXXXX";
    if (!mkdtemp(name))
        return false;
    ownFolder = std::filesystem::absolute(name).string();
    owner = getpid();
    if (chdir(ownFolder.c_str()) != 0)
        return false;
    std::atexit(removeOwnFolder);
    return true;
}();

}  // namespace
