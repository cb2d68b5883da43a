#pragma once

#include <chrono>
#include <string>
#include <string_view>

// HTTP by hand, for clients that misbehave on purpose.
namespace vantorra::raw_http {

// A connection to 127.0.0.1:`port` from the loopback address `from`, with a receive buffer of that many bytes unless 0.
int Connect(int port, const std::string& from, int receiveBuffer = 0);
// False when the server has closed or reset the connection.
bool SendAll(int socket, std::string_view bytes);

struct Answer {
    int status = 0;  // none came
    std::string body;
    bool isContinued = false;  // a "100 Continue" came first
};

// Reads until the answer is whole, the server closes, or it has been silent for `patience`, and closes the socket.
Answer ReadAnswer(int socket, std::chrono::milliseconds patience);
// The same, silent for 3 s on an idle machine, longer for a slower build or a loaded machine.
Answer ReadAnswer(int socket);
Answer Exchange(int port, const std::string& request, const std::string& from = "127.0.0.1");
// A request with a JSON body, and the account's token when there is one.
std::string Post(const std::string& path, const std::string& body, const std::string& token = {});

}  // namespace vantorra::raw_http
