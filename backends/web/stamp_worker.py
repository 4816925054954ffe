#!/usr/bin/env python3
"""stamp_worker.py SITE WORKER: writes SITE/service_worker.js from WORKER,
with every other file of SITE and its SHA-256 (the worker keeps a file only
when its bytes are these) and, as its version, a digest of their names and
contents, so every change to the site is a new worker."""
import hashlib
import json
import pathlib
import re
import sys

site, template = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
out = site / "service_worker.js"
names = sorted(p.relative_to(site).as_posix() for p in site.rglob("*") if p.is_file() and p != out)
digest = hashlib.sha256()
each = {}
for name in names:
    data = (site / name).read_bytes()
    digest.update(name.encode() + b"\0" + data)
    each[name] = hashlib.sha256(data).hexdigest()
text = template.read_text()
text, stamped = re.subn(r"^const version = .*;$", f"const version = '{digest.hexdigest()[:16]}';", text, flags=re.M)
text, listed = re.subn(r"^const files = .*;$", f"const files = {json.dumps(each)};", text, flags=re.M)
if stamped != 1 or listed != 1:
    sys.exit(f"stamp_worker.py: {template} has no version or files line")
out.write_text(text)
