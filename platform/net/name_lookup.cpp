// Host names looked up on a thread of their own.
#include "platform/net/name_lookup.h"

#include <netdb.h>
#include <sys/socket.h>

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>

#include "platform/net/udp_link.h"

namespace korvane {

// State shared by the lookup thread and its NameLookup: both hold the shared_ptr, so it outlives
// whichever ends first. The mutex guards `done` and `result`, and `finished` is signalled once the
// result is stored.
struct NameLookup::Shared {
  mutable std::mutex mutex;
  mutable std::condition_variable finished;
  bool done = false;
  FoundAddresses result;
};

FoundAddresses LookUpAddresses(const std::string& host, uint16_t port) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_DGRAM;
  // AI_NUMERICSERV makes the port string a number only, so no service name lookup happens.
  hints.ai_flags = AI_NUMERICSERV;
  addrinfo* found = nullptr;
  const int status = getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found);
  FoundAddresses result;
  if (status != 0) {
    result.error = gai_strerror(status);
    return result;
  }
  for (const addrinfo* entry = found; entry; entry = entry->ai_next) {
    SocketAddress address;
    std::memcpy(&address.storage, entry->ai_addr, entry->ai_addrlen);
    address.length = entry->ai_addrlen;
    std::string text = address.Text();
    if (std::find(result.addresses.begin(), result.addresses.end(), text) ==
        result.addresses.end()) {
      result.addresses.push_back(std::move(text));
    }
  }
  freeaddrinfo(found);
  // Success with no usable entry still sets an error, so the caller always gets either addresses
  // or a reason.
  if (result.addresses.empty()) result.error = "no address found";
  return result;
}

NameLookup::NameLookup(std::string host, uint16_t port) : shared_(std::make_shared<Shared>()) {
  // The thread holds its own copy of the shared_ptr and is detached, so the destructor can return
  // without joining it.
  std::thread([shared = shared_, host = std::move(host), port] {
    FoundAddresses result = LookUpAddresses(host, port);
    const std::lock_guard lock(shared->mutex);
    shared->result = std::move(result);
    shared->done = true;
    shared->finished.notify_all();
  }).detach();
}

NameLookup::~NameLookup() = default;

bool NameLookup::Done() const {
  const std::lock_guard lock(shared_->mutex);
  return shared_->done;
}

bool NameLookup::WaitFor(std::chrono::milliseconds timeout) const {
  std::unique_lock lock(shared_->mutex);
  // The predicate covers a lookup that finished before the wait began and spurious wakeups; at the
  // timeout it returns whatever `done` then is.
  return shared_->finished.wait_for(lock, timeout, [this] { return shared_->done; });
}

FoundAddresses NameLookup::Result() const {
  const std::lock_guard lock(shared_->mutex);
  // A copy taken under the lock; before the lookup is done it holds no addresses and no error.
  return shared_->result;
}

}  // namespace korvane
