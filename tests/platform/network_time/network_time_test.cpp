/*
 * Checks how the app learns the error of the device clock. The client tests send real queries over
 * loopback, to the devserver or to a socket that stays silent; the parsing and timestamp tests
 * need no network. The last test covers the layer above, where networkTimeOffsetMs() asks
 * whichever source is installed. In the failure cases shown here the caller gets a
 * NetworkTimeError.
 */
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>

#include "devserver/dev_server.h"
#include "engine/core/fake_event_loop.h"
#include "platform/network_time/fake_network_time.h"
#include "platform/network_time/network_time.h"

namespace platform {
namespace {

using namespace std::chrono_literals;

// The devserver's time server on loopback, as the tests and the demo point the app at it.
class SntpClientTest : public ::testing::Test {
 protected:
  void SetUp() override { server.start(); }
  // The port is known once the server has started, so this must not be called before SetUp().
  SntpServer loopback() const { return {"127.0.0.1", static_cast<std::uint16_t>(server.timePort())}; }
  devserver::DevServer server;
};

TEST_F(SntpClientTest, TheOffsetIsTheDeviceClockMinusTheServersTime) {
  // Time queries go over UDP and web requests over TCP. Their port numbers are separate, so one
  // number can serve both.
  EXPECT_EQ(server.timePort(), server.port()) << "one address names both servers";
  EXPECT_LT(std::llabs(SntpClient::queryOffsetMs(loopback(), 5s)), 500) << "the same machine's clock";
  // Device minus server: a server 12 s behind gives +12,000 ms. The 500 ms below leave room for
  // the round trip.
  server.setClockSkew(std::chrono::milliseconds(-12'000));  // the network is 12 s behind the device
  const auto ahead = SntpClient::queryOffsetMs(loopback(), 5s);
  EXPECT_NEAR(static_cast<double>(ahead), 12'000, 500);
  EXPECT_EQ(server.timeQueries(), 2);
}

TEST_F(SntpClientTest, AServerThatNeverAnswersEndsTheQueryAtItsTimeOut) {
  // A bound socket that reads nothing: the request arrives and no answer comes.
  const int silent = ::socket(AF_INET, SOCK_DGRAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  // The port was left at 0, so the system picks a free one, which getsockname() then reports.
  ASSERT_EQ(::bind(silent, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(::getsockname(silent, reinterpret_cast<sockaddr*>(&address), &length), 0);
  EXPECT_THROW(SntpClient::queryOffsetMs({"127.0.0.1", ntohs(address.sin_port)}, 50ms), NetworkTimeError);
  ::close(silent);
  // Names under .invalid are reserved and never resolve, so this fails without a server to ask.
  EXPECT_THROW(SntpClient::queryOffsetMs({"no-such-host.invalid", 123}, 50ms), NetworkTimeError) << "no address";
}

TEST(SntpServerTest, AServerSettingIsAHostWithAnOptionalPort) {
  EXPECT_EQ(SntpServer::parse("pool.ntp.org").port, 123);
  EXPECT_EQ(SntpServer::parse("127.0.0.1:8787").host, "127.0.0.1");
  EXPECT_EQ(SntpServer::parse("127.0.0.1:8787").port, 8787);
  // A colon needs a host before it and a whole number from 1 to 65535 after it.
  for (const char* bad : {"", ":123", "host:", "host:0", "host:70000", "host:12x"})
    EXPECT_THROW(SntpServer::parse(bad), NetworkTimeError) << bad;
}

TEST(NtpTimestampTest, TimesSurviveTheWireFormatToTheMicrosecond) {
  const auto moment = std::chrono::system_clock::time_point(std::chrono::microseconds(1'705'311'000'123'456LL));
  const auto back = fromNtpTimestamp(toNtpTimestamp(moment));
  EXPECT_LE(std::chrono::abs(back - moment), 1us);
  // The upper 32 bits count seconds from 1900: 25,567 days up to 1970, times 86,400.
  EXPECT_EQ(toNtpTimestamp(std::chrono::system_clock::time_point{}) >> 32, 2208988800ULL) << "1970 in NTP's era";
}

TEST(NetworkTimeSourceTest, WithoutAnInstalledSourceEveryQueryFails) {
  engine::FakeEventLoop loop;
  installNetworkTime(nullptr);
  EXPECT_THROW(networkTimeOffsetMs().get(), NetworkTimeError);
  auto fake = std::make_shared<FakeNetworkTime>(-40);
  installNetworkTime(fake);
  EXPECT_EQ(networkTimeOffsetMs().get(), -40);
  // Without an offset the fake fails the query but still counts it, hence 2 below. The query made
  // before it was installed is not among them.
  fake->offsetMs.reset();
  EXPECT_THROW(networkTimeOffsetMs().get(), NetworkTimeError);
  EXPECT_EQ(fake->queries, 2);
  installNetworkTime(nullptr);
}

}  // namespace
}  // namespace platform
