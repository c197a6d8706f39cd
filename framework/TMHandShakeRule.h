// The handshake's answer rule: one byte from each 16-bit challenge number.
//
// The real rule belongs to the game server and is installed by the host at start-up
// (TMTCPSocketHandShake::setAnswerRule). Until then the client answers with the
// placeholder below, which the test game server checks against too; keep it in this
// one place so both sides always agree. It is a protocol constant, not a secret worth
// anything: never log the answers.
#pragma once

namespace kt::handshake {

inline unsigned char placeholderAnswer(unsigned int number) {
    const unsigned int n = number & 0xFFFFu;
    return static_cast<unsigned char>((((n >> 8) ^ (n * 7u)) & 0xFFu) ^ 0xA5u);
}

}  // namespace kt::handshake
