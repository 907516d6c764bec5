// Looking up the addresses of a host name without making the window wait: the lookup runs on a
// thread of its own, and the window asks now and then whether it is done.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace korvane {

// The addresses of `host` with `port`, as numbers ("192.0.2.7:41410", "[2001:db8::7]:41410"), in
// the order the system prefers; `error` says why there are none. Waits for the system's answer.
struct FoundAddresses {
  std::vector<std::string> addresses;
  std::string error;
};
FoundAddresses LookUpAddresses(const std::string& host, uint16_t port);

class NameLookup {
 public:
  NameLookup(std::string host, uint16_t port);
  // Never waits for the lookup: a lookup still running finishes on its own and is forgotten.
  ~NameLookup();
  NameLookup(const NameLookup&) = delete;
  NameLookup& operator=(const NameLookup&) = delete;

  bool Done() const;
  // Waits at most `timeout` for the lookup to finish; whether it has.
  bool WaitFor(std::chrono::milliseconds timeout) const;
  // Once done.
  FoundAddresses Result() const;

 private:
  struct Shared;
  std::shared_ptr<Shared> shared_;
};

}  // namespace korvane
