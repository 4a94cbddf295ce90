"""A stand-in for the web translation endpoint: "hola" translates to "hello" after 1.5 s,
time enough to see the row translating; every other text fails with 500. Writes its port
to PORT_FILE and each request's path to REQUESTS_FILE.

Usage: translation-endpoint.py PORT_FILE REQUESTS_FILE"""
import http.server, json, sys, time, urllib.parse
port_file, requests_file = sys.argv[1], sys.argv[2]
class Endpoint(http.server.BaseHTTPRequestHandler):
    def do_GET(self):
        address = urllib.parse.urlparse(self.path)
        with open(requests_file, "a") as requests:
            requests.write(self.path + "\n")
        if address.path == "/translate_a/single" and urllib.parse.parse_qs(address.query).get("q") == ["hola"]:
            time.sleep(1.5)
            status, body = 200, json.dumps([[["hello", "hola", None, None, 10]], None, "es"]).encode()
        else:
            status, body = 500, b"unavailable"
        self.send_response(status)
        self.send_header("Content-Type", "application/json")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)
    def log_message(self, *arguments):
        pass
server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Endpoint)
with open(port_file, "w") as port:
    port.write(str(server.server_address[1]))
server.serve_forever()
