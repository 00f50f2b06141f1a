/*
 * Sends UDP datagrams between two sockets on loopback and checks what arrives, then checks the
 * limits of a DatagramPacket without any traffic. The fixture binds both sockets to ports of the
 * system's choosing, so a test must address the receiver through the port number that SetUp reads
 * back. A received packet must name the sender's address and local port as its source. The tests
 * without the fixture cover length, port, address and copying, and the refusals, which arrive as
 * IllegalArgumentException.
 */
#include "datagram.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "iexception.h"

namespace {

class Datagrams : public ::testing::Test {
protected:
    void SetUp() override
    {
        loopback.reset(InetAddress::getByName("127.0.0.1"));
        // Port 0 asks the system for a free port, so the real number exists only once the socket
        // is bound; that is why it is read from localPort() afterwards.
        receiver = std::make_unique<DatagramSocket>(0, loopback.get());
        sender = std::make_unique<DatagramSocket>(0, loopback.get());
        port = receiver->getImpl()->localPort();
        // A datagram that never arrives ends the test with an exception after two seconds instead
        // of blocking it for good.
        receiver->setSoTimeout(2000);
    }

    // Declared before the sockets and so destroyed after them, since both were constructed with
    // its raw pointer.
    std::unique_ptr<InetAddress> loopback;
    std::unique_ptr<DatagramSocket> receiver;
    std::unique_ptr<DatagramSocket> sender;
    int port = 0;
};

TEST_F(Datagrams, SendAndReceiveWithSource)
{
    const DatagramPacket out("hello", 5, loopback.get(), port);
    EXPECT_EQ(sender->send(&out), 5);
    DatagramPacket in;
    receiver->receive(&in);
    // Built from pointer and length, so exactly the received bytes are compared and no terminator
    // is needed.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(in.getData()), static_cast<size_t>(in.getLength())), "hello");
    EXPECT_EQ(in.getPort(), sender->getImpl()->localPort());
    ASSERT_NE(in.getAddress(), nullptr);
    EXPECT_STREQ(in.getAddress()->getNumericAddress(), "127.0.0.1");
    EXPECT_EQ(std::string(receiver->getDescription()),
              "DatagramSocket<addr=127.0.0.1,port=0,localport=" + std::to_string(port) + ">");
}

TEST_F(Datagrams, LargestDatagramWhole)
{
    std::string big(SocketImpl::maxDatagram, 'd');
    // One byte unlike the rest shows that the data starts at the datagram's first byte.
    big[0] = 'A';
    const DatagramPacket out(big.data(), static_cast<int>(big.size()), loopback.get(), port);
    sender->send(&out);
    DatagramPacket in;
    receiver->receive(&in);
    EXPECT_EQ(in.getLength(), SocketImpl::maxDatagram);
    EXPECT_EQ(in.getData()[0], 'A');
}

// Packets of fewer than 2 bytes used to be refused, so a legal 1-byte (or
// empty) datagram could neither be sent nor received.
TEST_F(Datagrams, DatagramsBelowTwoBytesAreReceived)
{
    for (const int length : {1, 0}) {
        SCOPED_TRACE(length);
        const DatagramPacket out("x", length, loopback.get(), port);
        EXPECT_EQ(sender->send(&out), length);
        // Starts with five old bytes and port 9, so the length and port checked below can only
        // come from receive().
        DatagramPacket in("stale", 5, loopback.get(), 9);
        receiver->receive(&in);
        EXPECT_EQ(in.getLength(), length);
        if (length == 1) {
            EXPECT_EQ(in.getData()[0], 'x');
        }
        EXPECT_EQ(in.getPort(), sender->getImpl()->localPort());
    }
}

TEST_F(Datagrams, ReceiveTimeOut)
{
    // Replaces the fixture's 2000 ms; nothing is sent here, so the wait always runs its full
    // length.
    receiver->setSoTimeout(50);
    DatagramPacket in;
    try {
        receiver->receive(&in);
        FAIL();
    } catch (const InterruptedException& e) {
        EXPECT_NE(std::string(e.text()).find("exceeded during recvfrom()"), std::string::npos);
    }
}

TEST(DatagramPacketFields, LengthGrowsButNeverShrinks)
{
    std::unique_ptr<InetAddress> loopback(InetAddress::getByName("127.0.0.1"));
    DatagramPacket p("abcdef", 6, loopback.get(), 9);
    // Shortening from 6 to 3 keeps the capacity at 6 but zeroes all six bytes, including those
    // beyond the new length.
    p.setLength(3);
    EXPECT_EQ(p.getCapacity(), 6);
    EXPECT_EQ(p.getLength(), 3);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(p.getData()[i], 0);
    const DatagramPacket copy(p);
    EXPECT_EQ(copy.getCapacity(), 6);
    // The copy has a buffer and an address object of its own.
    EXPECT_NE(copy.getData(), p.getData());
    EXPECT_NE(copy.getAddress(), p.getAddress());
}

TEST(DatagramPacketFields, LengthLimits)
{
    DatagramPacket p;
    p.setLength(0);
    EXPECT_EQ(p.getLength(), 0);
    p.setLength(SocketImpl::maxDatagram);
    EXPECT_EQ(p.getLength(), SocketImpl::maxDatagram);
    // The nearest values outside the accepted range of 0 to maxDatagram; after each refusal the
    // earlier length must still stand.
    for (const int bad : {-1, SocketImpl::maxDatagram + 1}) {
        SCOPED_TRACE(bad);
        try {
            p.setLength(bad);
            ADD_FAILURE() << "accepted";
        } catch (const IllegalArgumentException& e) {
            EXPECT_EQ(e.errorId(), 2);
            EXPECT_STREQ(e.text(), "Illegal length of datagram buffer");
        }
        EXPECT_EQ(p.getLength(), SocketImpl::maxDatagram);
    }
}

TEST(DatagramPacketFields, PortsAndAddresses)
{
    std::unique_ptr<InetAddress> loopback(InetAddress::getByName("127.0.0.1"));
    EXPECT_THROW(DatagramPacket("ab", 2, loopback.get(), 0), IllegalArgumentException);
    EXPECT_THROW(DatagramPacket("ab", 2, nullptr, 9), IllegalArgumentException);
    DatagramPacket p("ab", 2, loopback.get(), 9);
    // The constructor refuses port 0, but setPort() accepts it; 65536 is the first value too large
    // for a port.
    p.setPort(0);
    EXPECT_EQ(p.getPort(), 0);
    EXPECT_THROW(p.setPort(65536), IllegalArgumentException);
    // Setting another address keeps the packet's existing address object, so the pointer stays the
    // same; setting null leaves the packet without one.
    const InetAddress* own = p.getAddress();
    p.setAddress(loopback.get());
    EXPECT_EQ(p.getAddress(), own);
    p.setAddress(nullptr);
    EXPECT_EQ(p.getAddress(), nullptr);
}

TEST(DatagramSocketSend, PacketWithoutAddress)
{
    std::unique_ptr<InetAddress> loopback(InetAddress::getByName("127.0.0.1"));
    DatagramSocket s(0, loopback.get());
    // A default packet has no address, which send() must report as error 9 rather than try to
    // transmit.
    DatagramPacket p;
    try {
        s.send(&p);
        FAIL();
    } catch (const IllegalArgumentException& e) {
        EXPECT_EQ(e.errorId(), 9);
        EXPECT_STREQ(e.text(), "Address of DatagramPacket invalid");
    }
    EXPECT_THROW(s.send(nullptr), IllegalArgumentException);
}

} // namespace
