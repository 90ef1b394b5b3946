#!/usr/bin/env python3
"""The layer check over small planted trees, with the project's own layer order."""

import os
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))))
CHECK = os.path.join(ROOT, "tools", "layers", "check_layers.py")
LAYERS = os.path.join(ROOT, "tools", "layers", "layers.txt")

# Headers every planted tree has, so that includes of them resolve to project files.
HEADERS = [
    "engine/Log.h",
    "host/NativeHost.h",
    "host/MediationSdk.h",
    "game/core/EventBus.h",
    "game/ui/UIManager.h",
    "game/data/account/Login.h",
    "game/shop/Shop.h",
    "game/home/Home.h",
    "game/modes/Challenge.h",
    "game/puzzle/Board.h",
]


def run(files, exceptions=None):
    """Plants `files` ({path: [included header, ...]}) beside HEADERS and runs the check."""
    with tempfile.TemporaryDirectory() as root:
        for path in HEADERS:
            files.setdefault(path, [])
        for path, includes in files.items():
            full = os.path.join(root, path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "w", encoding="utf-8") as f:
                f.write("#pragma once\n" + "".join(f'#include "{i}"\n' for i in includes))
        args = [sys.executable, CHECK, "--root", root, "--layers", LAYERS,
                "--exceptions", os.path.join(root, "exceptions.txt")]
        if exceptions is not None:
            with open(os.path.join(root, "exceptions.txt"), "w", encoding="utf-8") as f:
                f.write(exceptions)
        done = subprocess.run(args, capture_output=True, text=True)
        return done.returncode, done.stderr


class LayerCheckTest(unittest.TestCase):
    def test_includes_against_the_order(self):
        # (what, planted files, exit code, a fragment of the report)
        cases = [
            ("down a layer", {"game/home/HomeCell.cpp": ["game/ui/UIManager.h", "game/core/EventBus.h"]}, 0, ""),
            ("the game on the engine", {"game/core/Timer.cpp": ["engine/Log.h", "nlohmann/json.hpp"]}, 0, ""),
            ("up a layer", {"game/ui/Dialog.cpp": ["game/home/Home.h"]}, 1,
             "game/ui/Dialog.cpp:2: includes game/home/Home.h"),
            ("the engine on the game", {"engine/Widget.cpp": ["game/core/EventBus.h"]}, 1,
             "engine/Widget.cpp:2: includes game/core/EventBus.h"),
            # A folder inside another's takes its own layer: the account sits above the shop,
            # the guides above the home screen, though the puzzle sits below it.
            ("account on the shop", {"game/data/account/Sync.cpp": ["game/shop/Shop.h"]}, 0, ""),
            ("the data stage on the account", {"game/data/player/Save.cpp": ["game/data/account/Login.h"]}, 1,
             "includes game/data/account/Login.h"),
            ("guides on the home screen", {"game/puzzle/guide/GuideHome.cpp": ["game/home/Home.h"]}, 0, ""),
            ("the puzzle on the home screen", {"game/puzzle/Tile.cpp": ["game/home/Home.h"]}, 1,
             "game/puzzle/Tile.cpp:2"),
            ("peers", {"game/app/debug/Panel.cpp": ["game/app/startup/Loading.h"], "game/app/startup/Loading.h": []},
             1, "game/app/debug/Panel.cpp:2"),
            ("a relative include", {"game/ui/Toast.cpp": ["../home/Home.h"]}, 1, "includes game/home/Home.h"),
            ("a folder with no layer", {"game/newmode/Mode.cpp": []}, 1, "game/newmode/Mode.cpp: its folder is in no layer"),
            ("a header of no layer", {"game/ui/Toast.cpp": ["tests/support/Fake.h"], "tests/support/Fake.h": []}, 1,
             "includes tests/support/Fake.h, of no layer"),
            # The host is reached through the bridge only; its SDKs are open.
            ("the bridge on the host", {"game/app/native/Bridge.cpp": ["host/NativeHost.h"]}, 0, ""),
            ("past the bridge", {"game/app/startup/Boot.cpp": ["host/NativeHost.h"]}, 1,
             "reached only through game/app/native"),
            ("an SDK beside the host", {"game/shop/Ads.cpp": ["host/MediationSdk.h"]}, 0, ""),
        ]
        for what, files, code, fragment in cases:
            with self.subTest(what):
                rc, report = run(files)
                self.assertEqual(rc, code, report)
                self.assertIn(fragment, report)

    def test_exceptions(self):
        upward = {"game/ui/Dialog.cpp": ["game/home/Home.h"]}
        cases = [
            ("an allowed include", "game/ui/Dialog.cpp  game/home/Home.h  the dialog is moving up\n", 0, ""),
            ("another file's exception", "game/ui/Other.cpp  game/home/Home.h  not this one\n", 1,
             "game/ui/Dialog.cpp:2"),
            ("an exception without a reason", "game/ui/Dialog.cpp  game/home/Home.h\n", 2, "expected 'file header reason'"),
        ]
        for what, exceptions, code, fragment in cases:
            with self.subTest(what):
                rc, report = run(dict(upward), exceptions)
                self.assertEqual(rc, code, report)
                self.assertIn(fragment, report)

    def test_an_exception_that_matches_nothing_fails(self):
        rc, report = run({}, "game/ui/Dialog.cpp  game/home/Home.h  the dialog is moving up\n")
        self.assertEqual(rc, 1, report)
        self.assertIn("no longer includes game/home/Home.h", report)


if __name__ == "__main__":
    unittest.main()
