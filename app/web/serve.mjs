// Serves the browser build on this machine only: node app/web/serve.mjs FOLDER [PORT]
//
// A plain static server with the types a browser insists on (application/wasm for streaming
// compilation, the manifest's own type), each answer checked with the server before it is reused,
// so a new build is picked up at the next visit. Only files inside FOLDER are served.
import http from 'node:http';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.webmanifest': 'application/manifest+json',
  '.json': 'application/json',
  '.png': 'image/png',
};

// Starts serving `folder` on 127.0.0.1:`port`; resolves with the server once it listens.
export function serve(folder, port) {
  const root = path.resolve(folder);
  const server = http.createServer((request, response) => {
    if (request.method !== 'GET' && request.method !== 'HEAD') {
      response.writeHead(405, { Allow: 'GET, HEAD' }).end();
      return;
    }
    let name;
    try {
      name = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    } catch {
      response.writeHead(400).end();
      return;
    }
    if (name.endsWith('/')) name += 'index.html';
    const file = path.resolve(root, '.' + name);
    if (file !== root && !file.startsWith(root + path.sep)) {
      response.writeHead(403).end();
      return;
    }
    fs.stat(file, (error, info) => {
      if (error || !info.isFile()) {
        response.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found\n');
        return;
      }
      response.writeHead(200, {
        'Content-Type': types[path.extname(file)] || 'application/octet-stream',
        'Content-Length': info.size,
        'Cache-Control': 'no-cache',
      });
      if (request.method === 'HEAD') {
        response.end();
        return;
      }
      fs.createReadStream(file).pipe(response);
    });
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => resolve(server));
  });
}

if (process.argv[1] && fileURLToPath(import.meta.url) === path.resolve(process.argv[1])) {
  const [folder = 'build/web', port = '8080'] = process.argv.slice(2);
  if (!fs.existsSync(path.join(folder, 'index.html'))) {
    console.error(`serve: ${folder} holds no index.html (build it with scripts/web --build-only)`);
    process.exit(2);
  }
  serve(folder, Number(port)).then(
    () => console.log(`serve: http://localhost:${port}/ serves ${folder}`),
    (error) => {
      console.error(`serve: cannot listen on port ${port} (${error.message})`);
      process.exit(1);
    });
}
