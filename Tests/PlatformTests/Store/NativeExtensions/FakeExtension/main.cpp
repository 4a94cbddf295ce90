// A native extension for the tests. The first argument picks how it behaves:
//   normal        answers every request (see `answer`)
//   crlf          the same, each line ending in "\r\n"
//   reorder       waits for two requests, answers the second, then the first twice
//   noise         answers with a line that is not JSON and one with a numeric id
//   error-code    fails every request with {"code": "E_DEMO", "message": "Broken"}
//   error         fails every request with {"message": "Broken"}, a result beside it
//   null-result   answers {"result": null}
//   half-line     prints half an answer and exits
//   exit          exits at once
//   late          answers 2.5 s after each request
//   flood N       prints N bytes without a newline at the first request and exits
// Normal answers: "commands.list" gives commands.json of the working folder, else
// one command "hello"; "actions.list" gives actions.json, else none;
// "command.run" says "Ran <command>[ <action>]", its environment for the command
// "environment", its process id for "pid", and no message for "silent".
// Every request line is appended to requests.log in the working folder.
#include <nlohmann/json.hpp>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>

namespace {

using nlohmann::json;

std::string fileOr(const char* name, const std::string& fallback) {
    std::ifstream file(name);
    if (!file) {
        return fallback;
    }
    std::ostringstream contents;
    contents << file.rdbuf();
    return contents.str();
}

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "<unset>";
}

json answer(const json& request) {
    const auto method = request.at("method").get<std::string>();
    const auto& params = request.at("params");
    if (method == "commands.list") {
        return json::parse(fileOr("commands.json", R"({"commands": [{"id": "hello", "title": "Hello"}]})"));
    }
    if (method == "actions.list") {
        return json::parse(fileOr("actions.json", R"({"actions": []})"));
    }
    const auto command = params.at("commandID").get<std::string>();
    if (command == "silent") {
        return json::object();
    }
    if (command == "environment") {
        return {{"message", environment("KESTROVANE_EXTENSION_ID") + " " + environment("KESTROVANE_EXTENSION_VERSION") +
                                " " + environment("PATH")}};
    }
    if (command == "pid") {
        return {{"message", std::to_string(getpid())}};
    }
    auto message = "Ran " + command;
    if (params.contains("actionID")) {
        message += " " + params.at("actionID").get<std::string>();
    }
    return {{"message", message}};
}

void send(const json& message, const char* ending = "\n") {
    std::cout << message.dump() << ending << std::flush;
}

} // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "normal";
    if (mode == "exit") {
        return 0;
    }
    std::ofstream log("requests.log", std::ios::app);
    json held;
    for (std::string line; std::getline(std::cin, line);) {
        log << line << std::endl;
        const auto request = json::parse(line);
        const auto& id = request.at("id");
        if (mode == "normal" || mode == "late") {
            if (mode == "late") {
                std::this_thread::sleep_for(std::chrono::milliseconds(2500));
            }
            send({{"id", id}, {"result", answer(request)}});
        } else if (mode == "crlf") {
            send({{"id", id}, {"result", answer(request)}}, "\r\n");
        } else if (mode == "reorder") {
            if (held.is_null()) {
                held = request;
                continue;
            }
            send({{"id", id}, {"result", answer(request)}});
            send({{"id", held.at("id")}, {"result", answer(held)}});
            send({{"id", held.at("id")}, {"result", {{"message", "second answer"}}}});
            held = nullptr;
        } else if (mode == "noise") {
            std::cout << "starting up\n" << json{{"id", 7}, {"result", answer(request)}}.dump() << "\n" << std::flush;
        } else if (mode == "error-code") {
            send({{"id", id}, {"error", {{"code", "E_DEMO"}, {"message", "Broken"}}}});
        } else if (mode == "error") {
            send({{"id", id}, {"result", answer(request)}, {"error", {{"message", "Broken"}}}});
        } else if (mode == "null-result") {
            send({{"id", id}, {"result", nullptr}});
        } else if (mode == "half-line") {
            std::cout << R"({"id": ")" << std::flush;
            return 0;
        } else if (mode == "flood") {
            const auto count = std::stoull(argv[2]);
            const std::string block(65'536, 'x');
            for (unsigned long long left = count; left > 0;) {
                const auto part = std::min<unsigned long long>(left, block.size());
                std::cout.write(block.data(), static_cast<std::streamsize>(part));
                left -= part;
            }
            std::cout << std::flush;
            return 0;
        }
    }
    return 0;
}
