#pragma once

#include <QByteArray>
#include <QString>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <functional>
#include <thread>

// One TFTP write (RFC 1350) received on a loopback address, on a thread
// of its own: the tool's transfer blocks the thread that calls it, so the
// receiver cannot live on the test's thread. It answers the request with
// the plain acknowledgement (no options, so the sender keeps 512-byte
// blocks), acknowledges every data block and stops after the short last
// one. done runs on the receiver's thread with the file, before the last
// acknowledgement goes out, so that whatever it posts to the test's thread
// is there before the sender's next step.
class TftpReceiver
{
public:
    ~TftpReceiver() { Stop(); }

    bool Start(const char* address, std::function<void(const QByteArray&)> done = {})
    {
        m_Done = std::move(done);
        m_Socket = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        if (m_Socket < 0)
            return false;
        sockaddr_in local{};
        local.sin_family = AF_INET;
        if (inet_pton(AF_INET, address, &local.sin_addr) != 1 ||
            bind(m_Socket, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0)
            return false;
        socklen_t length = sizeof local;
        getsockname(m_Socket, reinterpret_cast<sockaddr*>(&local), &length);
        m_Port = ntohs(local.sin_port);
        m_Thread = std::thread([this]() { Run(); });
        return true;
    }

    void Stop()
    {
        m_Stop = true;
        if (m_Thread.joinable())
            m_Thread.join();
        if (m_Socket >= 0)
            close(m_Socket);
        m_Socket = -1;
    }

    quint16 Port() const { return m_Port; }
    // After Stop: the file name asked for and the bytes received.
    QString FileName() const { return m_FileName; }
    QByteArray File() const { return m_File; }
    bool Complete() const { return m_Complete; }

private:
    // A datagram within 100 ms steps until Stop, at most timeoutMs.
    int Receive(char* buffer, int size, sockaddr_in* from, int timeoutMs)
    {
        for (int waited = 0; waited < timeoutMs && !m_Stop; waited += 100) {
            pollfd fd{m_Socket, POLLIN, 0};
            if (poll(&fd, 1, 100) <= 0)
                continue;
            socklen_t length = sizeof *from;
            return int(recvfrom(m_Socket, buffer, size_t(size), 0,
                                reinterpret_cast<sockaddr*>(from), &length));
        }
        return -1;
    }

    void Ack(const sockaddr_in& to, int block)
    {
        const unsigned char ack[4] = {0, 4, static_cast<unsigned char>(block >> 8),
                                      static_cast<unsigned char>(block & 0xFF)};
        sendto(m_Socket, ack, sizeof ack, 0, reinterpret_cast<const sockaddr*>(&to), sizeof to);
    }

    void Run()
    {
        char buffer[2048];
        sockaddr_in peer{};
        int n = Receive(buffer, sizeof buffer, &peer, 30000);
        if (n < 4 || buffer[0] != 0 || buffer[1] != 2)
            return;
        m_FileName = QString::fromLatin1(buffer + 2, int(strnlen(buffer + 2, size_t(n - 2))));
        Ack(peer, 0);
        int expected = 1;
        while (!m_Stop) {
            sockaddr_in from{};
            n = Receive(buffer, sizeof buffer, &from, 10000);
            if (n < 4)
                return;
            if (buffer[1] != 3 || from.sin_port != peer.sin_port)
                continue;
            const int block = (quint8(buffer[2]) << 8) | quint8(buffer[3]);
            if (block == expected) {
                m_File.append(buffer + 4, n - 4);
                ++expected;
            }
            if (n - 4 < 512) {
                m_Complete = true;
                if (m_Done)
                    m_Done(m_File);
                Ack(peer, block);
                return;
            }
            Ack(peer, block);
        }
    }

    int m_Socket = -1;
    quint16 m_Port = 0;
    std::thread m_Thread;
    std::atomic<bool> m_Stop{false};
    std::function<void(const QByteArray&)> m_Done;
    QString m_FileName;
    QByteArray m_File;
    bool m_Complete = false;
};
