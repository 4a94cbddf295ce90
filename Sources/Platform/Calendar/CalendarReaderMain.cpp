// kestrovane-calendar-reader: reads the calendar store for the launcher, one
// request per run, so that the store's libraries never load into the launcher.

#include "KestrovaneShared/Processes/FileDescriptor.hpp"
#include "Platform/Calendar/CalendarReaderProtocol.hpp"
#include "Platform/Calendar/EdsCalendarSource.hpp"
#include "Platform/Calendar/IcsCalendarSource.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <exception>
#include <iostream>
#include <iterator>
#include <memory>
#include <string>

namespace {

std::unique_ptr<kestrovane::CalendarSource> sourceFor(const kestrovane::CalendarStore& store) {
    if (store.kind == kestrovane::CalendarStore::Kind::evolutionDataServer) {
        return std::make_unique<kestrovane::EdsCalendarSource>();
    }
    return std::make_unique<kestrovane::IcsCalendarSource>(store.icsFolder);
}

// The launcher reads standard output and error as one stream, and the store's
// libraries warn on standard error: the answer must arrive alone.
void silenceStandardError() {
    const kestrovane::FileDescriptor nowhere(open("/dev/null", O_WRONLY | O_CLOEXEC));
    if (nowhere.isOpen()) {
        dup2(nowhere.get(), STDERR_FILENO);
    }
}

} // namespace

int main(int argc, char**) {
    if (argc != 1) {
        std::cout << "Usage: kestrovane-calendar-reader < REQUEST\nKestrovane starts this program itself to read "
                     "your calendars.\n";
        return 2;
    }
    silenceStandardError();
    try {
        const std::string requestText{std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>()};
        const auto request = kestrovane::CalendarReaderProtocol::decodedRequest(requestText);
        const auto source = sourceFor(request.store);
        std::cout << kestrovane::CalendarReaderProtocol::answer(request, *source) << std::endl;
        return 0;
    } catch (const std::exception& error) {
        std::cout << error.what() << std::endl;
        return 1;
    }
}
