"""The weather services on 127.0.0.1, answering from the test fixtures in FOLDER; the place
lookup waits a moment so the loading card can be seen. Prints its port first.

Usage: weather-server.py FOLDER"""
import http.server, pathlib, sys, time
fixtures = pathlib.Path(sys.argv[1])
answers = {"/v1/search": "geocoding-oslo.json", "/weatherapi/locationforecast/2.0/compact": "metno-compact.json",
           "/v1/forecast": "openmeteo-forecast.json"}
class Weather(http.server.BaseHTTPRequestHandler):
    def do_GET(self):
        path = self.path.split("?")[0]
        if path == "/v1/search":
            time.sleep(1.5)
        body = (fixtures / answers[path]).read_bytes() if path in answers else b"{}"
        self.send_response(200 if path in answers else 404)
        self.send_header("Content-Type", "application/json")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)
server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Weather)
print(server.server_address[1], flush=True)
server.serve_forever()
