"""The stand-alone fake server starts on the port it is given, answers the login with its seeded
player, serves a decodable avatar, refuses a bad port, and stops cleanly on SIGTERM."""
import json
import signal
import socket
import subprocess
import sys
import urllib.request

binary = sys.argv[1]

bad = subprocess.run([binary, "--port", "70000"], capture_output=True, text=True)
assert bad.returncode == 2 and "usage" in bad.stderr, bad

with socket.socket() as s:
    s.bind(("127.0.0.1", 0))
    port = s.getsockname()[1]

server = subprocess.Popen([binary, "--port", str(port)], stdout=subprocess.PIPE, text=True)
try:
    line = server.stdout.readline()
    assert f"127.0.0.1:{port}" in line, line
    base = f"http://127.0.0.1:{port}/"
    login = json.load(urllib.request.urlopen(base + "game/basic/login", data=b"uid=7", timeout=5))
    assert login["errcode"] == 0 and login["data"]["uid"] == 7, login
    world = json.load(urllib.request.urlopen(base + "game/rank/world", data=b"", timeout=5))
    ranks = world["data"]["ranks"]
    assert len(ranks) >= 50 and any(r["uid"] == 7 for r in ranks), world
    for path in ("game/rank/flower", "game/chall/rank", "game/question/rank"):
        board = json.load(urllib.request.urlopen(base + path + "?uid=7", timeout=5))["data"]["ranks"]
        assert board and board[0]["rank"] == 1, (path, board)
        assert path == "game/rank/flower" or all("duration" in r for r in board), (path, board)
    avatar = urllib.request.urlopen(ranks[0]["headImg"], timeout=5).read()
    assert avatar.startswith(b"\x89PNG"), avatar[:8]
    # The day's challenge is one of our levels, under the day's task id.
    start = json.load(urllib.request.urlopen(base + "game/chall/start", data=b"uid=7", timeout=5))
    board = start["data"]["conf"]
    assert start["errcode"] == 0 and len(board["idiom"]) >= 6 and board["id"] == start["data"]["taskId"], start
finally:
    server.send_signal(signal.SIGTERM)
    code = server.wait(timeout=10)
assert code == 0, code
print("fake-server ok")
